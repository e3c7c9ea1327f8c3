#pragma once

#include "core/json/json.h"
#include "platform/base/callback.h"
#include "platform/base/task.h"

#include <string>
#include <vector>

/// Stands in for the social network. The first log-in on this machine has the network's home make a
/// test account, which every later one uses; it has no friends, and nothing can be sent or posted.
namespace SocialNetworkSdk {

inline constexpr std::string_view APP_ID = "100000000000001";
inline constexpr std::string_view GRAPH_URL = "https://graph.social.example";

struct AccessToken {
    std::string token;
    std::string userId;
};

enum class HttpMethod { Get, Post, Delete };

struct GraphResult {
    /// Empty on success.
    std::string error;
    JSONObject body;
};

struct AppRequest {
    std::string message;
    std::vector<std::string> recipients;
    std::optional<std::string> actionType;
    std::optional<int> maxRecipients;
    std::optional<std::string> data;
    std::optional<std::string> title;
};

using Graph = Callback<GraphResult(HttpMethod, const std::string& path, const JSONObject& form)>;

Task<void> initialize();
bool isInitialized();
/// Where the network keeps its home: the game's server, whose desk makes the test accounts and
/// signs them, so that it can check their tokens. Apple's stand-in asks there too.
void setHome(std::string homeUrl);
/// Begins a session of play. Sessions are not counted here, so nothing is recorded.
void activateApp(bool logsEventsAutomatically, bool collectsAdvertiserId);

/// Nothing while logged out.
std::optional<AccessToken> currentAccessToken();
/// Ends whether the player agreed or not.
Task<void> logInWithReadPermissions(std::vector<std::string> permissions);
void logOut();

Task<GraphResult> api(HttpMethod method, std::string path, JSONObject form = {});
/// Replaces the empty network behind `api`.
void setGraph(Graph graph);
/// Ends with whether the request was sent.
Task<bool> appRequest(AppRequest request);

void logAppEvent(const std::string& name, std::optional<float> valueToSum,
                 const JSONObject& parameters);
void logPurchase(float amount, const std::string& currency, const JSONObject& parameters);

} // namespace SocialNetworkSdk

/// Stands in for Sign in with Apple, which a desktop has only when it is told how to answer.
namespace AppleSignInSdk {

struct Credential {
    std::string user;
    std::string identityToken;
};

struct Result {
    std::optional<Credential> credential;
    int errorCode = 0;
    std::string errorDescription;
};

bool isCurrentPlatformSupported();
Task<Result> logInWithAppleId();

} // namespace AppleSignInSdk

/// Stands in for the system's share sheet: it offers to copy the text.
namespace ShareSheet {

Task<void> shareText(std::string chooserTitle, std::string body);

} // namespace ShareSheet
