#pragma once

#include "backend/player/player_short.h"
#include "framework/patterns/manager.h"
#include "social/friends/super_friend_requests.h"

#include <vector>

struct CompletedTask;

/// The friend whom every player has: always there, in a look of its own, and with an energy gift
/// in the messages every twelve hours once the friends tutorial is done.
class SuperPlayer : public PlayerShort {
public:
    static constexpr std::string_view SUPER_FRIEND_ID = "00000000-0000-0000-0000-000000000001";
    static constexpr std::string_view RC_KEY = "superFriend";
    static constexpr std::string_view DEFAULT_DECOR =
        "1:11,2:41,5:45,6:29,14:13,8:32,9:12,10:28,11:16,13:16,15:26,17:11";

    /// Its avatar's looks: "task:decor" items, joined by commas. Items that do not read are left
    /// out.
    static std::vector<CompletedTask> parseDecor(std::string_view list);

    SuperPlayer();

    /// Its gift as the messages show it: from and for the player.
    RequestInfo superFriendRequest() const;
};

/// The built-in friend: whom the friends tab lists last, the player's two clocks for asking it for
/// energy and sending it some, which never reach the backend, and its own gift. A re-login drops
/// it.
class SuperFriendManager : public Manager<SuperFriendManager> {
public:
    struct RowParams {
        Ref<SuperPlayer> superFriend;
        bool canAskLife = false;
        bool canSendLife = false;
    };

    static bool isEnabled();
    static bool isSuperFriend(const std::string& playerId) {
        return playerId == SuperPlayer::SUPER_FRIEND_ID;
    }
    /// The name that a player is shown by: the built-in friend's in the player's language.
    static std::string displayName(const IPlayerShort& player);
    /// The built-in friend's gift, which carries the player's own id, as no one else's can.
    static bool isSuperFriendRequest(const RequestInfo& request);

    void init() override;

    /// Null while the feature is off.
    const Ref<SuperPlayer>& superFriend() const { return superFriend_; }
    RowParams superFriendToShow() const;
    const SuperFriendRequests& superFriendRequests() const { return superFriendRequests_; }

    /// False for a request to another friend, or while the clock holds it back; true once the
    /// tap has counted.
    bool tryToAskEnergyFromSuperFriend(const RequestData& requestData);
    bool tryToSendEnergyToSuperFriend(const RequestData& requestData);
    /// The gift joins the list at every rebuild while it waits, and a new one comes every twelve
    /// hours.
    void tryToAddRequestFromSuperFriend(std::vector<RequestInfo>& requests);
    bool trySendEnergyBySuperFriend();
    void sendEnergyFromSuperFriend(const RequestData& requestData);
    /// Clears the waiting gift once its energy has been given; empty data stands for the gift.
    void applySuperFriendSendEnergyRequests(const std::optional<RequestData>& requestData);

private:
    static RequestData giftForPlayer();
    void updateBackend();

    Ref<SuperPlayer> superFriend_;
    SuperFriendRequests superFriendRequests_;
};
