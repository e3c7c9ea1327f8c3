/*
 * Brings up the economy's managers against a local server and gives tests short ways to read and
 * change the player. The constructor logs in before it starts the managers. Changes such as
 * `setLevel` go into the queue of pending actions, and `sync` exchanges that queue for the
 * server's record. `pendingItems` and `pretendPayments` work directly on the local record instead.
 */
#include "support/economy_test.h"

#include "app/config/game_config.h"
#include "backend/auth/api_loading.h"
#include "backend/auth/api_user_id.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/transport/api_v2.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/tables/merge_tables_manager.h"
#include "board/tables/player_merge_table.h"
#include "core/loading/loading_task.h"
#include "core/storage/secured_key_value.h"
#include "economy/energy/energy_manager.h"
#include "economy/experience/experience_actions.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/payment_records.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "services/bridge/arbor_sdk.h"
#include "services/bridge/sdk_callbacks.h"
#include "services/notifications/push_notifications.h"
#include "services/notifications/push_providers.h"

namespace {

// The fold over the comma operator calls `init` strictly from left to right, so the order of the
// template arguments is the order of start.
template <class... Managers>
void start() {
    (Managers::Instance().init(), ...);
}

} // namespace

EconomyTest::EconomyTest() {
    // The server is a member, so it already exists here. Its address has to be set before the
    // login below uses it.
    GameConfig::setBackendUrl(backend_.url());
    SecuredKeyValue::init(ApiUserId::getUserDeviceId());
    await(ApiPendingActions::Instance().init());
    ApiV2::Instance().init();
    await(LoadingTasksExtensions::executeTask(
        LoadingTaskV2::create("log in", ApiLoading::performApiAuth)));
    ArborSdk::init();
    SdkCallbacks::init();
    await(PushNotifications::initWithOffline(makeRef<PushNotificationsProviderDevToDev>(true),
                                             OfflinePushNotifications::createDefaultProvider()));
    start<BalancesManager, EnergyManager, ExperienceManager, CrystalsManager, CoinsManager,
          TicketsManager, DiscoveriesManager, MergeTablesManager>();
}

void EconomyTest::sync() {
    // `skip` moves the clock without running frames, so these also give the game a chance to
    // notice the new time before the exchange.
    runFrames(2);
    EXPECT_TRUE(
        await(ApiPendingActions::Instance().updatePlayerFromBackendAsync(Api::SHORT_TIMEOUT)));
}

void EconomyTest::skip(std::int64_t milliseconds) {
    Clock::advance(milliseconds);
}

// Looked up at every call, so the result is the record that is current at that moment.
Player& EconomyTest::player() {
    return *Api::Instance().currentPlayer();
}

int EconomyTest::crystals() {
    return CrystalsManager::Instance().crystals().value();
}

void EconomyTest::setLevel(int level, int experience) {
    // This only queues the change. A test that wants the server to have it calls `sync`
    // afterwards.
    ApiPendingActions::Instance().addAction(
        makeRef<ExperienceSaveAction>(PlayerExperience{level, experience}));
}

std::vector<std::string> EconomyTest::pendingItems() {
    std::vector<std::string> ids;
    for (const auto& content : player().mergeData->mergeTables->at(0)->table->pendingContent) {
        ids.push_back(content->item->serializeId());
    }
    return ids;
}

void EconomyTest::pretendPayments(const std::vector<int>& dollars) {
    // Each call replaces the earlier payments: {5, 20} leaves exactly two records, and an empty
    // list leaves none.
    player().coreData.transactions->clear();
    for (const int price : dollars) {
        // The reference is used up before the next `emplace_back`, which may move the records. All
        // of them are dated now.
        PaymentBriefInfo& payment = player().coreData.transactions->emplace_back();
        payment.dollarPrice = price;
        payment.paymentDate = BackendTime::BackendNow();
    }
}
