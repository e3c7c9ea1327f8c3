/*
 * Plays the social network, the Apple sign-in and the share sheet with test accounts and system
 * sheets. Both log-ins get their account from `testAccount`, which stores it through `StandIns`
 * under "social" or "apple". The network's log-in state is read from that storage at each
 * question, so it lasts across restarts, while the graph and the home address are process-wide and
 * have to be set in each run. `setHome` must come before the first log-in, which needs the home to
 * make an account.
 */
#include "platform/stand_ins/social_sdks.h"

#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/base/random.h"
#include "platform/base/strings.h"
#include "platform/device/application.h"
#include "platform/device/http.h"
#include "platform/stand_ins/analytics_journal.h"
#include "platform/stand_ins/stand_ins.h"
#include "platform/stand_ins/ui/system_sheet.h"

namespace {

using SocialNetworkSdk::GraphResult;
using SocialNetworkSdk::HttpMethod;

// The log-in is checked first, so any call without one fails as "Not logged in". With one, a Get
// finds an empty "data" list and every other method fails, which means that `appRequest` answers
// false until `setGraph` puts another graph in place.
GraphResult answerAsEmptyNetwork(HttpMethod method, const std::string&, const JSONObject&) {
    if (!SocialNetworkSdk::currentAccessToken()) {
        return {.error = "Not logged in"};
    }
    if (method != HttpMethod::Get) {
        return {.error = "No social network is connected"};
    }
    return {.body = {{"data", JSONArray()}}};
}

struct SocialNetworkState {
    SocialNetworkSdk::Graph graph = &answerAsEmptyNetwork;
    bool isInitialized = false;
    std::string homeUrl;
};

// Joined directly to `homeUrl`, which should therefore not end with a slash.
constexpr std::string_view DESK_PATH = "/social/test-account/";
constexpr int DESK_TIMEOUT_SECONDS = 12;

/// The same account at every log-in on this machine, made by the network's home at the first, and
/// signed there; nothing when the home cannot be reached.
Task<std::optional<JSONObject>> testAccount(std::string service, std::string provider) {
    const JSONObject stored = StandIns::load(service);
    // Both parts are needed to skip the request. An account that came without a token is stored
    // all the same, but is asked for again at the next log-in.
    if (!stored.getString("userId", "").empty() && !stored.getString("token", "").empty()) {
        co_return stored;
    }
    const HttpResponse response = co_await Http::send(
        {.url = processWide<SocialNetworkState>().homeUrl + std::string(DESK_PATH),
         .body = JSONObject{{"provider", provider}}.ToString(),
         .headers = {{"Content-Type", "application/json"}},
         .timeoutSeconds = DESK_TIMEOUT_SECONDS,
         .isOwnLine = true});
    // A failed request and a body that is not a JSON object both end as an empty `made`, and so in
    // the warning below.
    const auto made = response.result == HttpResponse::Result::Success
                          ? JSONType::parse(response.body).toObject()
                          : std::nullopt;
    if (!made || made->getString("userId", "").empty()) {
        Log::warning("[Test {}] No account could be made: {} {}", service, response.status,
                     response.error);
        co_return std::nullopt;
    }
    // Starting from the stored object keeps its other fields, such as "isLoggedIn", when the
    // account is saved.
    JSONObject account = stored.clone();
    account.set("userId", made->getString("userId", "")).set("token", made->getString("token", ""));
    StandIns::save(service, account);
    co_return account;
}

} // namespace

Task<void> SocialNetworkSdk::initialize() {
    // The flag turns true a frame later at the earliest, so a caller has to await this before it
    // relies on `isInitialized`.
    co_await nextFrame();
    processWide<SocialNetworkState>().isInitialized = true;
}

void SocialNetworkSdk::setHome(std::string homeUrl) {
    processWide<SocialNetworkState>().homeUrl = std::move(homeUrl);
}

bool SocialNetworkSdk::isInitialized() {
    return processWide<SocialNetworkState>().isInitialized;
}

void SocialNetworkSdk::activateApp(bool, bool) {}

std::optional<SocialNetworkSdk::AccessToken> SocialNetworkSdk::currentAccessToken() {
    const JSONObject account = StandIns::load("social");
    if (!account.getBool("isLoggedIn")) {
        return std::nullopt;
    }
    return AccessToken{account.getString("token", ""), account.getString("userId", "")};
}

Task<void> SocialNetworkSdk::logInWithReadPermissions(std::vector<std::string> permissions) {
    co_await nextFrame();
    // "ok" agrees without a sheet, "ask" leaves it to the player, and any other answer declines.
    // The task reports no outcome: callers learn it from `currentAccessToken`.
    bool isAgreed = StandIns::answer("social") == "ok";
    if (StandIns::answer("social") == "ask") {
        isAgreed = co_await SystemSheet::show(
            {.service = SystemSheet::_("Social network"),
             .icon = "icons/friends",
             .title = SystemSheet::_("Log in with a test account"),
             .detail = Strings::join(permissions, ", "),
             .note = SystemSheet::_(
                 "No network is connected. The account exists only on this computer."),
             .confirm = SystemSheet::_("Continue"),
             .cancel = SystemSheet::_("Cancel")});
    }
    // The order matters twice. The home is not contacted unless the player agreed, and the storage
    // is loaded again only after `testAccount` has saved the id and token, so that adding
    // "isLoggedIn" does not lose them. When either step fails, nothing is marked, and an earlier
    // log-in stays as it was.
    if (isAgreed && co_await testAccount("social", "facebook")) {
        StandIns::save("social", StandIns::load("social").set("isLoggedIn", true));
    }
}

void SocialNetworkSdk::logOut() {
    // The id and token are kept, so the next log-in finds the same account without a request.
    StandIns::save("social", StandIns::load("social").set("isLoggedIn", false));
}

Task<GraphResult> SocialNetworkSdk::api(HttpMethod method, std::string path, JSONObject form) {
    co_await nextFrame();
    // The graph is looked up after the wait, so one set during that frame is already used. The
    // arguments are the coroutine's own copies and survive the wait.
    co_return processWide<SocialNetworkState>().graph(method, path, form);
}

void SocialNetworkSdk::setGraph(Graph graph) {
    processWide<SocialNetworkState>().graph = std::move(graph);
}

Task<bool> SocialNetworkSdk::appRequest(AppRequest request) {
    const JSONObject form{{"message", request.message},
                          {"to", request.recipients},
                          {"action_type", request.actionType},
                          {"max_recipients", request.maxRecipients},
                          {"data", request.data},
                          {"title", request.title}};
    // Only the absence of an error counts; the body of the answer is ignored.
    co_return (co_await api(HttpMethod::Post, "/me/apprequests", form)).error.empty();
}

void SocialNetworkSdk::logAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const JSONObject& parameters) {
    // Journaled as "facebook", although the account is stored under "social".
    AnalyticsJournal::write("facebook", "logAppEvent",
                            {{"arguments", JSONObject{{"event", name}, {"valueToSum", valueToSum}}},
                             {"parameters", parameters}});
}

void SocialNetworkSdk::logPurchase(float amount, const std::string& currency,
                                   const JSONObject& parameters) {
    AnalyticsJournal::write("facebook", "logPurchase",
                            {{"arguments", JSONObject{{"amount", amount}, {"currency", currency}}},
                             {"parameters", parameters}});
}

bool AppleSignInSdk::isCurrentPlatformSupported() {
    // With "ask" the sign-in is reported as unsupported, since `logInWithAppleId` has no sheet to
    // ask with and succeeds only with "ok". Other answers are reported as supported and then fail,
    // which lets the game meet a refusal.
    return StandIns::answer("apple") != "ask";
}

Task<AppleSignInSdk::Result> AppleSignInSdk::logInWithAppleId() {
    constexpr int AUTHORIZATION_FAILED = 1004;
    co_await nextFrame();
    if (StandIns::answer("apple") != "ok") {
        co_return Result{{}, AUTHORIZATION_FAILED, "The authorization attempt failed"};
    }
    const std::optional<JSONObject> account = co_await testAccount("apple", "apple");
    // The result is the same as for a refusal; only the warning logged by `testAccount` tells the
    // two apart.
    if (!account) {
        co_return Result{{}, AUTHORIZATION_FAILED, "The authorization attempt failed"};
    }
    co_return Result{Credential{account->getString("userId", ""), account->getString("token", "")}};
}

Task<void> ShareSheet::shareText(std::string chooserTitle, std::string body) {
    const bool wantsCopy = co_await SystemSheet::show(
        {.service = SystemSheet::_("Share"),
         .icon = "icons/mail",
         .title = chooserTitle,
         .detail = body,
         .note =
             SystemSheet::_("There are no apps to share with here, but you can copy the message."),
         .confirm = SystemSheet::_("Copy"),
         .cancel = SystemSheet::_("Cancel")});
    // `body` is a parameter by value, so it is still there when the sheet closes. Cancelling
    // leaves the clipboard untouched.
    if (wantsCopy) {
        Application::setClipboardText(body);
    }
}
