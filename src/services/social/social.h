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

    virtual void initSDK(Callback<void(bool)> callback) { callback(false); }
    virtual void isLoggedIn(Callback<void(OptionalAuthData)> callback) { callback({}); }
    virtual void logIn(Callback<void(OptionalAuthData)> callback) { callback({}); }
    virtual void logOut(Callback<void(bool)> callback) { callback(false); }

    Task<OptionalAuthData> logInAsync();
    Task<bool> logOutAsync();
};

/// The player's friends: those who play the game, and those who could be invited.
class SocialFriends : public Object {
public:
    static const Ref<SocialFriends>& Instance();

    virtual void initFriends(Callback<void(bool)> callback) { callback(false); }
    virtual void initInvitableFriends(Callback<void(bool)> callback) { callback(false); }
    virtual std::vector<SocialFriend> gameFriends() const { return {}; }
    virtual std::vector<SocialFriend> invitableFriends() const { return {}; }
    virtual bool isExternalSocialId(std::string_view id) const;

    Task<bool> initFriendsAsync();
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
    using Answer = Callback<void(bool)>;

    static const Ref<SocialRequests>& Instance();

    virtual void sendTurnRequest(const std::string& message, const Ids& ids,
                                 const std::string& requestRef, Answer callback);
    virtual void askForObject(const std::string& message, const Ids& ids,
                              const std::string& objectId, Answer callback);
    virtual void sendObject(const std::string& message, const Ids& ids, const std::string& objectId,
                            Answer callback);
    virtual void inviteFriends(const std::string& message, const Ids& ids, Answer callback);
    virtual void getPendingRequestsWithPayload(Callback<void(std::vector<ObjectRequest>)> callback);
    virtual void getPendingRequests(Callback<void(std::vector<Request>)> callback);
    virtual void deleteRequests(std::vector<Request> requests, Answer callback);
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

    virtual void share(const Share&, Callback<void(bool)> callback) { callback(false); }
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
