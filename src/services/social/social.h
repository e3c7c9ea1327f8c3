#pragma once

#include "platform/base/task.h"
#include "services/social/social_auth_data.h"
#include "services/social/social_friend.h"

#include <vector>

// The four services of a social network. Each `Instance` is empty until `Social::init`, and each
// base class answers "no" at once.

/// Logs the player in and out.
class SocialAuthenticate : public Object {
public:
    static const Ref<SocialAuthenticate>& Instance();

    virtual Task<bool> initSDK() { return completedTask(false); }
    virtual OptionalAuthData isLoggedIn() const { return std::nullopt; }
    virtual Task<OptionalAuthData> logInAsync() { return completedTask(OptionalAuthData()); }
    virtual Task<bool> logOutAsync() { return completedTask(false); }
};

/// The player's friends: those who play the game, and those who could be invited.
class SocialFriends : public Object {
public:
    static const Ref<SocialFriends>& Instance();

    virtual Task<bool> initFriendsAsync() { return completedTask(false); }
    virtual Task<bool> initInvitableFriends() { return completedTask(false); }
    const std::vector<SocialFriend>& gameFriends() const { return gameFriends_; }
    const std::vector<SocialFriend>& invitableFriends() const { return invitableFriends_; }
    bool isExternalSocialId(std::string_view id) const;

protected:
    std::vector<SocialFriend> gameFriends_;
    std::vector<SocialFriend> invitableFriends_;
};

/// The requests that friends send each other through the network.
class SocialRequests : public Object {
public:
    struct Request {
        std::string id;
        SocialFriend sender;
        std::optional<std::string> payload;
    };
    enum class RequestMode { Send, Ask };
    /// A request that gives, or asks for, something of the game.
    struct ObjectRequest {
        Request request;
        std::string objectId;
        RequestMode mode = RequestMode::Send;
    };
    using Ids = std::vector<std::string>;

    static const Ref<SocialRequests>& Instance();

    // These four end with whether the request went out.
    virtual Task<bool> sendTurnRequest(std::string message, Ids ids);
    virtual Task<bool> askForObject(std::string message, Ids ids, std::string objectId);
    virtual Task<bool> sendObject(std::string message, Ids ids, std::string objectId);
    virtual Task<bool> inviteFriends(std::string message, Ids ids);

    virtual Task<std::vector<Request>> getPendingRequests();
    virtual Task<std::vector<ObjectRequest>> getPendingRequestsWithPayload();
    /// Tries every one, and ends with whether all are gone.
    virtual Task<bool> deleteRequests(std::vector<Request> requests);
};

/// Posts to the player's feed.
class SocialShare : public Object {
public:
    struct Share {
        std::string title;
        std::string description;
        std::string caption;
        std::string image;
        std::string url;
        std::string refId;
    };

    static const Ref<SocialShare>& Instance();

    virtual Task<bool> share(Share) { return completedTask(false); }
};

/// Makes the services of one network.
class Social {
public:
    virtual ~Social() = default;

    /// Installs new services from that network, in place of any before.
    static void init(const Social& factory);

    virtual Ref<SocialAuthenticate> getAuthenticate() const { return {}; }
    virtual Ref<SocialFriends> getFriends() const { return {}; }
    virtual Ref<SocialRequests> getRequests() const { return {}; }
    virtual Ref<SocialShare> getShare() const { return {}; }
    virtual std::string getSocialIdPrefix() const { return {}; }
};

namespace NativeShare {

/// Opens the platform's share sheet with the text and, on a line of its own, the link.
void invite(const std::string& text, const std::string& url);

} // namespace NativeShare
