/*
 * Runs the backend's endpoints as coroutines over the one client that `init` creates, for which
 * `setGame` must have come first. Requests that carry the queue of pending actions, and resets of
 * the progress, take turns: `waitForTurn` holds them back until `isTurnTaken_` is clear and the
 * queue has no request in process. A reply to a queue-carrying request first settles a reset in
 * doubt, then confirms or returns the actions, and only after that does the caller install its
 * player. Payments, merges, invites and token exchanges go straight to `makeRequest` and wait for
 * no turn.
 */
#include "backend/transport/api_v2.h"

#include "backend/pending/api_pending_actions.h"
#include "backend/pending/pending_action_parcel.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/transport/backend_client.h"
#include "backend/transport/game_endpoint.h"
#include "framework/remote_config/remote_config_manager.h"
#include "framework/time/backend_time_manager.h"
#include "platform/base/arithmetic.h"
#include "platform/base/guid.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/device/preferences.h"

namespace {

constexpr double TIMEOUT_GROWTH = 1.5;

/// Outlives the resets of the tests' processes, as the roof gives it only once.
const IGameEndpoint*& gameEndpoint() {
    static const IGameEndpoint* game = nullptr;
    return game;
}

// Throws until `setGame` has run, so `init` and `createAuthenticationInformation` can only follow
// it.
const IGameEndpoint& game() {
    if (!gameEndpoint()) {
        throw std::logic_error("ApiV2: the game's side of the endpoints is not set");
    }
    return *gameEndpoint();
}

bool hasPlayer(const BackendResponse& reply) {
    return reply.success && reply.data.getObject("player");
}

/// The id of a reset of the progress that got no answer: the server may have done it or not. Until
/// the server has said which, every action that the game queues rests on a record that may be gone.
constexpr std::string_view RESET_IN_DOUBT = "ApiV2.resetInDoubt";

bool demandsUpdate(const BackendResponse& reply) {
    return reply.success && reply.data.get<bool>("forceUpdate");
}

// Decides the delivery of a log-in's actions too: a reply that demands an update, or lacks the
// player or the token, sends them back to the queue.
bool isLoggedIn(const BackendResponse& reply) {
    return hasPlayer(reply) && !demandsUpdate(reply) &&
           !reply.data.get<std::string>("accessToken").empty();
}

} // namespace

JSONObject AuthenticationInformation::toJSON() const {
    return {{"providers", providers}, {"platform", platform}, {"version", version}};
}

// Only the address is kept, so the object must live as long as the endpoints are used.
void ApiV2::setGame(const IGameEndpoint& game) {
    gameEndpoint() = &game;
}

AuthenticationInformation
ApiV2::createAuthenticationInformation(std::vector<SocialAuthData> providers) {
    return {std::move(providers), "Linux", game().gameVersion()};
}

void ApiV2::init() {
    // Going on a second time would replace the client, access token included, and subscribe once
    // more.
    if (mainBackend_) {
        return;
    }
    mainBackend_ = makeRef<BackendClient>(game().backendConfig());
    BackendTimeManager::Instance().isBackendTimeUpdateRequired().subscribe(
        LocalApi::ManagersContext(),
        [](const bool& isRequired) { game().onBackendTimeUpdateRequired(isRequired); },
        SKIP_INITIAL);
}

void ApiV2::onRelogin() {
    // `sendWithPendingActions` hands this source's token to `makeRequest`: the attempt under way
    // ends as a timeout, no retry follows, and the undelivered actions return to the queue.
    lifetime_.cancel();
}

Task<BackendResponse> ApiV2::makeRequest(std::string endpoint, JSONObject request,
                                         BackendRequestConfig config, CancellationToken abort) {
    // Stands as the result when no attempt is made: before `init`, with zero retries, or with a
    // token cancelled beforehand.
    BackendResponse response = BackendResponse::failure(RequestResultStatus::NetworkFailed);
    if (!mainBackend_) {
        co_return response;
    }
    for (int attempt = 1; attempt <= config.retries && !abort.isCancelled(); ++attempt) {
        if (attempt > 1) {
            Log::info("Retrying [{}/{}]", attempt, config.retries);
            // Starting from 12 seconds, three attempts wait 12, 18 and 27 seconds; starting from
            // 8, two wait 8 and 12.
            config.timeoutSeconds = Math::roundToInt(config.timeoutSeconds * TIMEOUT_GROWTH);
        }
        response =
            co_await mainBackend_->sendRequest(endpoint, config.timeoutSeconds, request, abort);
        // Only success ends the loop early, so a refusal by the server is retried just like a lost
        // connection.
        if (response.success) {
            break;
        }
    }
    co_return response;
}

Task<ApiAuthenticateResult> ApiV2::authenticate(AuthenticationInformation information) {
    const BackendResponse reply = co_await sendWithPendingActions(
        "/api/authenticate/", {{"authenticationInformation", information}}, {.retries = 3},
        isLoggedIn);
    // Has to come before the log-in check, which fails for such a reply too and would report it as
    // `Failed`.
    if (demandsUpdate(reply)) {
        co_return ApiAuthenticateResult::UpdateNeeded;
    }
    if (reply.success && reply.backendTime > 0) {
        BackendTimeManager::Instance().setBackendTime(reply.backendTime);
    }
    if (!isLoggedIn(reply)) {
        if (reply.isAnswered()) {
            Log::error("[ApiV2] authenticate no player returned");
        }
        co_return ApiAuthenticateResult::Failed;
    }

    const JSONObject& data = reply.data;
    // Set before the player is installed, so that a request which the installing sets off already
    // carries the new token.
    mainBackend_->setAccessToken(data.get<std::string>("accessToken"));
    readAndSavePlayer(data);
    game().readAuthentication(data);
    countryCode_ = data.get<std::string>("countryCode");
    RemoteConfigManager::Instance().setRemoteConfig(
        data.readKey<RemoteConfigPackage>("remoteConfig"));
    co_return ApiAuthenticateResult::Success;
}

std::string ApiV2::accessToken() const {
    return mainBackend_ ? mainBackend_->accessToken() : "";
}

Task<bool> ApiV2::updatePlayerFromBackend(int timeoutSeconds) {
    const BackendResponse reply = co_await sendWithPendingActions(
        "/api/update-me/", {}, {.timeoutSeconds = timeoutSeconds, .retries = 2}, hasPlayer);
    // After a re-authentication has begun, the next record is that log-in's to bring.
    if (!hasPlayer(reply) || !isInstanceActive()) {
        co_return false;
    }
    readAndSavePlayer(reply.data);
    co_return true;
}

Task<bool> ApiV2::resetProgress() {
    // An update that overtook the reset would replay old actions on the new player.
    if (!co_await waitForTurn(BackendRequestConfig::LONG_TIMEOUT)) {
        co_return false;
    }
    BackendResponse reply;
    try {
        // Held over both posts below, so that no request with the queue slips in between them.
        isTurnTaken_ = true;
        // A reset still in doubt is asked for by its own id, so that the server does it at most
        // once.
        const std::string inDoubt = Preferences::getString(RESET_IN_DOUBT);
        reply = co_await askForReset(inDoubt.empty() ? Guid::random().toString() : inDoubt);
        if (!inDoubt.empty() && reply.success && !reply.data.getBool("isReset")) {
            // The server has given that one up meanwhile: this is a new reset.
            reply = co_await askForReset(Guid::random().toString());
        }
    } catch (...) {
        // Left set, the flag would make every later `waitForTurn` run into its deadline.
        isTurnTaken_ = false;
        throw;
    }
    isTurnTaken_ = false;
    const bool isReset = reply.success && reply.data.getBool("isReset");
    if (isReset) {
        BackendTimeManager::Instance().markTimeAsInvalid();
    }
    co_return isReset;
}

Task<BackendResponse> ApiV2::askForReset(std::string resetId) {
    // Stored before the request leaves, since a kill may take the answer too.
    Preferences::setString(RESET_IN_DOUBT, resetId);
    const BackendResponse reply =
        co_await makeRequest("/api/reset-progress/", {{"resetId", resetId}});
    // A refusal ends the doubt as much as a consent does. A timeout, a lost connection or an
    // unreadable reply keeps the id, and the next reset or queue-carrying request asks about it
    // again.
    if (reply.isAnswered()) {
        Preferences::deleteKey(RESET_IN_DOUBT);
    }
    co_return reply;
}

bool ApiV2::isResetInDoubt() {
    return Preferences::hasKey(RESET_IN_DOUBT);
}

void ApiV2::settleResetInDoubt(const BackendResponse& reply, std::string_view resetId) {
    const std::optional<JSONObject> settled =
        reply.success ? reply.data.getObject("resetInDoubt") : std::nullopt;
    // A failed reply, or one that speaks of no reset or of another id, leaves the doubt standing
    // for a later request.
    if (!settled || settled->get<std::string>("id") != resetId) {
        return;
    }
    Preferences::deleteKey(RESET_IN_DOUBT);
    // The reset was not done, so the old record still holds and the queued actions stay valid.
    if (!settled->getBool("isReset")) {
        return;
    }
    // The server has replaced the record, and dropped the actions that were made on the old one:
    // the game drops them too, and loads the new record afresh.
    Log::warning("[ApiV2] The progress was reset by a request whose answer was lost");
    if (LocalApi::Instance().game()) {
        LocalApi::Instance().resetProgress();
    } else {
        // A log-in at start-up: nothing but the queue has begun.
        ApiPendingActions::Instance().removeAllPendingActions();
    }
    BackendTimeManager::Instance().markTimeAsInvalid();
    BackendTimeManager::Instance().setTimeValidity(false);
}

Task<std::optional<JSONObject>> ApiV2::createPayment(JSONObject paymentRequest) {
    const BackendResponse reply = co_await makeRequest(
        "/api/create-payment/", {{"paymentRequest", paymentRequest}}, {.retries = 3});
    // A successful reply without the payment info gives nothing as well.
    co_return reply.success ? reply.data.getObject("paymentInfo") : std::nullopt;
}

Task<std::optional<SocialAuthData>>
ApiV2::exchangeAppleLogInTemporaryToken(SocialAuthData temporaryToken) {
    const BackendResponse reply =
        co_await makeRequest("/api/apple-token/", {{"token", temporaryToken}}, {.retries = 2});
    co_return reply.success ? reply.data.readOptionalKey<SocialAuthData>("token") : std::nullopt;
}

Task<std::optional<MergeProfileResult>> ApiV2::softMergeProfile(AuthenticationInformation logIn) {
    return mergeProfile(std::move(logIn), std::nullopt);
}

Task<std::optional<MergeProfileResult>> ApiV2::hardMergeProfile(AuthenticationInformation logIn,
                                                                MergeProfileDiff chosen) {
    return mergeProfile(std::move(logIn), std::move(chosen.playerId));
}

// Both merges end here: the soft one names no preferred record, the hard one passes the chosen
// record's player id. A successful reply that lacks the result also gives nothing.
Task<std::optional<MergeProfileResult>> ApiV2::mergeProfile(AuthenticationInformation logIn,
                                                            std::optional<std::string> preferedId) {
    const BackendResponse reply = co_await makeRequest(
        "/api/merge-profile/", {{"authenticationInformation", logIn}, {"preferedId", preferedId}},
        {.retries = 2});
    co_return reply.success
        ? reply.data.readOptionalKey<MergeProfileResult>("playerMergeProfileResult")
        : std::nullopt;
}

Task<bool> ApiV2::applyInviteCode(std::string inviteCode) {
    const BackendResponse reply =
        co_await makeRequest("/api/apply-invite/", {{"inviteCode", inviteCode}});
    co_return reply.success&& reply.data.getBool("processed");
}

// Looks once a frame whether the way is free, and gives up at the deadline. It does not take the
// turn: a caller that gets true sets `isTurnTaken_` itself, and must clear it on every way out.
Task<bool> ApiV2::waitForTurn(int timeoutSeconds) {
    const double deadline = MainLoop::time() + timeoutSeconds;
    while (isTurnTaken_ || ApiPendingActions::Instance().isRequestInProcess()) {
        if (MainLoop::hasReached(deadline)) {
            co_return false;
        }
        co_await nextFrame();
    }
    // Even a free turn is refused before `init`, or when the instance is no longer active after
    // the wait.
    co_return mainBackend_&& isInstanceActive();
}

Task<BackendResponse> ApiV2::sendWithPendingActions(std::string endpoint, JSONObject request,
                                                    BackendRequestConfig config,
                                                    IsDelivery isDelivery) {
    // Nothing has left the queue yet, so there is nothing to return on this path.
    if (!co_await waitForTurn(config.timeoutSeconds)) {
        co_return BackendResponse::failure(RequestResultStatus::ConnectionTimeout);
    }
    PendingActionParcels taken;
    std::string resetInDoubt;
    BackendResponse reply;
    bool isDelivered = false;
    try {
        isTurnTaken_ = true;
        taken = ApiPendingActions::Instance().takePendingActions();
        // While the queue is not loaded the request does not mention the doubt, since settling it
        // may have to empty that queue. The stored id then waits for a later request.
        if (ApiPendingActions::Instance().isLoaded()) {
            resetInDoubt = Preferences::getString(RESET_IN_DOUBT);
        }
        request.set("pendingActions", taken);
        if (!resetInDoubt.empty()) {
            request.set("resetInDoubt", resetInDoubt);
        }
        reply = co_await makeRequest(endpoint, request, config, lifetime_.token());
        // Judged inside the `try`, so that a check that throws also gives the actions back.
        isDelivered = isDelivery(reply);
    } catch (...) {
        // Whatever broke, the actions must neither stay out of the queue nor block the next turn.
        isTurnTaken_ = false;
        if (!taken.empty()) {
            ApiPendingActions::Instance().returnPendingActions(endpoint);
        }
        throw;
    }
    isTurnTaken_ = false;
    // Settled before the caller gets the reply: if the reset was done, the actions made on the old
    // record must be gone before `readAndSavePlayer` applies the queue to the new one.
    if (!resetInDoubt.empty()) {
        settleResetInDoubt(reply, resetInDoubt);
    }

    // With no actions taken there is no delivery to confirm or undo.
    if (taken.empty()) {
        co_return reply;
    }
    // Success alone is not enough: an update whose reply brings no player, for example, puts its
    // actions back to be sent again.
    if (isDelivered) {
        ApiPendingActions::Instance().confirmDelivery();
    } else {
        ApiPendingActions::Instance().returnPendingActions(endpoint);
    }
    co_return reply;
}

void ApiV2::readAndSavePlayer(const JSONObject& data) {
    const Ref<Player> player = data.readKey<Player>("player");
    // The record may lack what was queued while the request was under way, so the queue is applied
    // on top before anyone sees the player. Installing first would show progress briefly undone.
    ApiPendingActions::Instance().applyPendingActions(*player);
    Api::Instance().setPlayerFromBackend(player);
    LocalApi::Instance().setPlayerFromBackend(player->mergeData);
}
