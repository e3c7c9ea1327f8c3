/*
 * Implements log-in, friends and sharing over the social network's SDK, and hands them out
 * together with the request service. The SDK has to be initialized through initSDK before the
 * other calls are of use. Log-in state is not kept here but read from the SDK's current token,
 * while friend lists are loaded on demand and stored in the base class. Each getter makes a new
 * object, so the shared ones are those that Social::init has installed.
 */
#include "services/social/facebook_social.h"

#include "platform/stand_ins/social_sdks.h"
#include "services/analytics/providers/statistics2_facebook.h"
#include "services/bridge/anr_check.h"
#include "services/social/facebook_requests.h"

#include <fmt/core.h>

namespace {

using SocialNetworkSdk::HttpMethod;

class FacebookAuthenticate : public SocialAuthenticate {
public:
    explicit FacebookAuthenticate(std::vector<std::string> permissions)
        : permissions_(std::move(permissions)) {}

    Task<bool> initSDK() override {
        if (!SocialNetworkSdk::isInitialized()) {
            co_await SocialNetworkSdk::initialize();
        }
        Statistics2_Facebook::onSdkReady();
        // Asked again after the wait, since this state is what tells whether the initialization
        // worked.
        if (!SocialNetworkSdk::isInitialized()) {
            co_return false;
        }
        SocialNetworkSdk::activateApp(/*logsEventsAutomatically=*/false,
                                      /*collectsAdvertiserId=*/true);
        co_return true;
    }

    // Reads the SDK's token at each call, so a log-out or a lost token shows at once.
    OptionalAuthData isLoggedIn() const override {
        const auto access = SocialNetworkSdk::currentAccessToken();
        if (!access) {
            return std::nullopt;
        }
        return SocialAuthData{.providerId = std::string(SocialAuthData::ID_FACEBOOK),
                              .token = access->token,
                              .userId = access->userId};
    }

    // The outcome is judged by the token that the SDK holds afterwards. A cancelled dialog
    // therefore gives nothing, unless an earlier token is still there.
    Task<OptionalAuthData> logInAsync() override {
        co_await SocialNetworkSdk::logInWithReadPermissions(permissions_);
        co_return isLoggedIn();
    }

    Task<bool> logOutAsync() override {
        SocialNetworkSdk::logOut();
        return completedTask(true);
    }

private:
    std::vector<std::string> permissions_;
};

// The picture's address lies two levels down, under "picture" and then "data". Absent texts become
// empty.
SocialFriend readFriend(const JSONObject& json) {
    const auto picture = json.get<JSONObject>("picture").get<JSONObject>("data");
    return {.id = json.getString("id", ""),
            .name = json.getString("name", ""),
            .firstName = json.getString("first_name", ""),
            .photo = picture.getString("url", "")};
}

// The strings are taken by value because the coroutine still needs its own copies after it is
// suspended. One size serves as width and height: "64" asks for picture.width(64).height(64).
Task<std::optional<std::vector<SocialFriend>>>
loadFriendsFromEndpoint(std::string photoSize, std::string limit, std::string endpoint) {
    const JSONObject query{
        {"fields", fmt::format("name,first_name,picture.width({0}).height({0})", photoSize)},
        {"limit", limit}};
    const auto result = co_await SocialNetworkSdk::api(HttpMethod::Get, endpoint, query);
    const std::optional<JSONArray> data = result.body.getArray("data");
    // Nothing means that the call failed, whereas a player without friends gets an empty list.
    if (!result.error.empty() || !data) {
        co_return std::nullopt;
    }
    std::vector<SocialFriend> friends;
    for (const JSONType& element : *data) {
        friends.push_back(readFriend(element.as<JSONObject>()));
    }
    co_return friends;
}

class FacebookFriends : public SocialFriends {
public:
    explicit FacebookFriends(FacebookParams params) : params_(std::move(params)) {}

    // The list is stored after the wait, so this object must live until the task ends.
    Task<bool> initFriendsAsync() override {
        AnrCheck::setMessage("FB.loadFr");
        const auto loaded = co_await loadFriendsFromEndpoint(params_.friendPhotoSize,
                                                             params_.friendsMax, "/me/friends");
        // A failed load empties the list instead of keeping the previous one; the result tells
        // failure from having no friends.
        gameFriends_ = loaded.value_or(std::vector<SocialFriend>());
        co_return loaded.has_value();
    }

    Task<bool> initInvitableFriends() override {
        const auto loaded = co_await loadFriendsFromEndpoint(
            params_.invitablePhotoSize, params_.invitableFriendsMax, "/me/invitable_friends");
        // As with the game's friends, a failure leaves this list empty.
        invitableFriends_ = loaded.value_or(std::vector<SocialFriend>());
        co_return loaded.has_value();
    }

private:
    FacebookParams params_;
};

class FacebookShare : public SocialShare {
public:
    // Every field of the post is sent except refId.
    Task<bool> share(Share post) override {
        const JSONObject form{{"link", post.url},
                              {"picture", post.image},
                              {"name", post.title},
                              {"caption", post.caption},
                              {"description", post.description}};
        const auto result = co_await SocialNetworkSdk::api(HttpMethod::Post, "/me/feed", form);
        co_return result.error.empty();
    }
};

} // namespace

Ref<SocialAuthenticate> FacebookSocial::getAuthenticate() const {
    return makeRef<FacebookAuthenticate>(params_.permissions);
}

Ref<SocialFriends> FacebookSocial::getFriends() const {
    return makeRef<FacebookFriends>(params_);
}

Ref<SocialRequests> FacebookSocial::getRequests() const {
    return makeRef<FacebookRequests>(params_.payloadSalt);
}

Ref<SocialShare> FacebookSocial::getShare() const {
    return makeRef<FacebookShare>();
}
