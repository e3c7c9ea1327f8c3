#include "backend/player/local_api.h"

#include "backend/pending/api_pending_actions.h"
#include "board/discoveries/discovery_actions.h"
#include "board/offers/offer_actions.h"
#include "board/tables/merge_table_actions.h"
#include "core/storage/key_value.h"
#include "core/storage/secured_key_value.h"
#include "economy/energy/energy_actions.h"
#include "economy/experience/experience_actions.h"
#include "social/analytics/analytics_manager.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_statuses.h"
#include "world/progress/status_actions.h"

namespace {

constexpr const char* STORAGE_PLAYER = "local-player";
constexpr const char* STORAGE_MIGRATED_FLAG = "local-player.migrated";

void migratePlayer(const MergePlayer& old) {
    std::vector<Ref<PendingAction>> saves{
        makeRef<TutorialStatusSaveAction>(*old.tutorialStatuses),
        makeRef<EnergyStatusSaveAction>(*old.energyInfo),
        makeRef<ExperienceSaveAction>(*old.experienceInfo),
        makeRef<MergeTableKnownItemsSave>(old.knownMergeItems),
        makeRef<UpdateDailyTaskAction>(*old.dailyTasksStatus),
        // TODO(friends): the built-in friend's requests.
    };
    for (const Ref<PlayerMergeTable>& table : *old.mergeTables) {
        saves.push_back(makeRef<MergeTableSaveTableAction>(table, true));
    }
    for (const MergeStoreOffer& offer : *old.storeOffers) {
        saves.push_back(makeRef<StoreOfferSaveAction>(offer));
    }
    for (const PlayerFlashSaleInfo& sale : *old.flashSalesInfo) {
        saves.push_back(makeRef<FlashSaleSaveAction>(sale));
    }
    ApiPendingActions::Instance().addActions(saves);
}

void markPlayerAsMigrated() {
    KeyValue::writeBool(STORAGE_MIGRATED_FLAG, true);
    KeyValue::flush();
}

} // namespace

ManualSubjectContext& LocalApi::ManagersContext() {
    return Instance().managersContext_;
}

Routine LocalApi::init() {
    if (KeyValue::readBool(STORAGE_MIGRATED_FLAG)) {
        co_return;
    }
    const Task<Ref<MergePlayer>> reading = SecuredKeyValue::readAsync<MergePlayer>(STORAGE_PLAYER);
    co_yield reading;
    if (const Ref<MergePlayer> old = reading.result()) {
        migratePlayer(*old);
    }
    markPlayerAsMigrated();
}

Ref<MergePlayer> LocalApi::currentPlayer() const {
    return playerUpdate.value();
}

void LocalApi::updatePlayer(const Ref<MergePlayer>& player) {
    if (player) {
        playerUpdate.setValue(player);
    }
}

void LocalApi::setPlayerFromBackend(const Ref<MergePlayer>& player) {
    playerUpdate.setValue(player);
}

void LocalApi::resetProgress() {
    TutorialManager::Instance().stopActiveTutorial();
    ApiPendingActions::Instance().removeAllPendingActions();
    AnalyticsManager::Instance().reset();
}
