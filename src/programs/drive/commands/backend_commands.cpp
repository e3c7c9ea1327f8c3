#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/transport/api_v2.h"
#include "economy/payments/payments_manager.h"
#include "economy/payments/unconfirmed_payments.h"
#include "platform/base/background.h"
#include "platform/stand_ins/store_service.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"
#include "server/game_versions.h"
#include "server/remote_config_overrides.h"

namespace {

void failOnDifference(const JSONObject& before, const JSONObject& after) {
    for (const auto& [key, value] : before) {
        if (key != "queued" && after[key] != value) {
            Driver::fail(
                fmt::format("the server disagreed about \"{}\"\n  game:   {}\n  server: {}", key,
                            value.ToString(), after[key].ToString()));
        }
    }
}

void syncWithServer(Driver& driver, const Phrase&) {
    ApiPendingActions& queue = ApiPendingActions::Instance();
    // A reset whose answer was lost is settled by the next request, which reloads the game if the
    // server did it: what the game showed until then was never the server's.
    if (GameState::isLoaded() && ApiV2::isResetInDoubt()) {
        const Task<bool> settling = queue.updatePlayerFromBackendAsync(Api::SHORT_TIMEOUT);
        driver.waitUntil([&] { return settling.isDone(); }, "the reset in doubt");
    }
    // A purchase that the backend has granted reaches the game's copy only with its confirmation,
    // and a subscription once the store's word has reached the server.
    driver.waitUntil(
        [&] {
            return GameState::isLoaded() && !queue.isRequestInProcess() &&
                   !PaymentsManager::isSettling() && UnconfirmedPayments::Instance().count() == 0 &&
                   !StoreService::isTellingServer();
        },
        "the request in flight and the purchases being settled");
    queue.sendFromBuffer();

    JSONObject before = GameState::all();
    const Task<bool> update = queue.updatePlayerFromBackendAsync(Api::SHORT_TIMEOUT);
    while (!update.isDone()) {
        // No frame runs while it can be helped, so that only the reply can change the state.
        if (BackgroundJob::isAnyUndelivered()) {
            BackgroundJob::waitForAll();
            BackgroundJob::deliverFinished();
        } else {
            driver.runFrames();
            if (GameState::isLoaded()) {
                before = GameState::all();
            }
        }
    }
    if (!update.result()) {
        Driver::fail("the server did not answer");
    }
    // The reply may have found the server's time moved on, and so begun a reload: what the game
    // then loads is the server's record.
    driver.waitUntil(GameState::isLoaded, "the reload");
    failOnDifference(before, GameState::all());
    driver.runFrames();
}

const Command SYNC{"sync", syncWithServer};
/// As the server's operator would after a release; "" lets every version in again.
const Command OLDEST_GAME{
    "server oldest game TEXT",
    [](Driver&, const Phrase& phrase) { server::GameVersions::setOldestAllowed(phrase.text(0)); },
    Command::Role::Setting};
/// As the server's operator would change its remote configuration: every later log-in hears it.
const Command SERVER_REMOTE{"server remote ENTRY KEY N",
                            [](Driver&, const Phrase& phrase) {
                                server::RemoteConfigOverrides::set(phrase.text(0), phrase.text(1),
                                                                   phrase.number(2));
                            },
                            Command::Role::Setting};
const StateKey QUEUED{"queued", [] { return ApiPendingActions::Instance().undeliveredCount(); },
                      StateKey::When::Always};

} // namespace
