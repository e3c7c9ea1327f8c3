#pragma once

#include "backend/friends/friends_list.h"
#include "backend/friends/social_requests_data.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "platform/base/named_enum.h"
#include "services/social/social_friend.h"

#include <map>
#include <string>
#include <vector>

class ILoadingTaskV2;
class JSONObject;
class Sprite;
struct AdjustAttribution;

/// The avatars that the player has been shown as unlocked. A built-in avatar is stored as its
/// number, a custom one as its id.
struct ShownAvatarsState {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    void addAvatar(const std::string& avatarId);
    bool isAvatarShown(const std::string& avatarId) const;

    std::vector<std::string> shownAvatars;
};

NAMED_ENUM(InviteFriendRewardMode, FriendJoined, AcceptedInvitation);

/// The player's side of the social features: the friends, the avatars that the player owns and
/// has seen, and the invitations, both the code that brought this player and the friends that this
/// player brought. A re-login drops it.
class FriendsManager : public TrueAsyncManager<FriendsManager> {
public:
    /// The friends open from this level on.
    static constexpr int REQUIRED_PLAYER_LEVEL = 8;
    /// The most friends in the game.
    static constexpr int MAX_FRIENDS = 15;
    static constexpr std::string_view SHOWN_AVATARS_STORAGE_KEY = "shown-avatar-states";
    static constexpr std::string_view REFERRAL_CODE_KEY = "invite.referral-code";
    static constexpr const char* BALANCE_ID_INVITED_COUNT = "invited.count";
    static constexpr const char* BALANCE_ID_REFERRAL_BONUS = "referred.bonus";
    static constexpr const char* BALANCE_ID_REFERRAL_REWARD_GIVEN = "invite.rewards";

    Task<void> init() override;

    // Friends: friends_manager_friends.cpp.
    static bool isFeatureEnabled();
    /// The switch, and the player's level.
    static bool isFeatureActive();
    /// "LoadFriends", which the log-in forks beside the server connection.
    Ref<ILoadingTaskV2> getLoadFriendsInBackgroundTask();
    /// Friends through the social network, when the player has logged in there.
    Task<void> loadSocialFriends();
    /// The backend's list; a failed load keeps the last one.
    Task<void> loadGameFriends();
    /// Only when a reload was asked for; one that comes while another runs ends with that one.
    Task<void> reloadFriends();
    Task<void> forceReloadFriends();
    /// Loads again until the backend has offered players to visit.
    Task<void> ensureFriendsLoaded();
    void writeFriendsToStorage() const;
    /// The ids that the last load kept on the device; none before.
    static Task<std::vector<std::string>> readFriendsFromStorage();

    const FriendsList& friends() const { return *friends_; }
    bool areFriendsLoaded() const { return areFriendsLoaded_; }
    /// Through the social network and in the game.
    const std::vector<Ref<PlayerShort>>& gameFriends() const { return friends_->allFriends; }
    int getTotalFriends() const { return static_cast<int>(friends_->allFriends.size()); }
    int getGameFriendsCount() const { return static_cast<int>(friends_->gameFriends.size()); }
    /// The players to visit, one after another and round again; null when there are none.
    Ref<PlayerShort> getRandomFriend();
    static bool isFbFriend(const IPlayerShort& player) { return player.socialAccount.has_value(); }
    static bool isMe(const IPlayerShort& player);
    static bool isSuperFriend(const IPlayerShort& player);
    /// Neither a friend already, nor the player, nor the built-in friend, and not asked in the
    /// last twelve hours.
    bool isPlayerValidToAddAsFriend(const IPlayerShort& player) const;
    /// The same, with a place left among the game's friends.
    bool canAddFriend(const IPlayerShort& player) const;
    bool canAddFriendIfHasSlots(const IPlayerShort& player) const {
        return isPlayerValidToAddAsFriend(player);
    }
    bool canDeleteFriend(const IPlayerShort& player) const;
    /// Sends at once.
    Task<void> sendFriendRequest(Ref<IPlayerShort> player);
    /// Gone from the list even when the backend could not be told: its next load tells again.
    Task<void> deleteFriend(Ref<PlayerShort> player);
    /// Accepts a friend request; the next reload brings the new friend.
    Task<bool> confirmFriendRequest(RequestInfo request);

    // Avatars.
    Task<void> loadShownAvatarsState();
    void saveShownAvatarsState();
    /// Every built-in avatar that is open, and every custom one owned, counts as seen.
    void markAllUnlockedAvatarsAsShown();
    bool hasAnyJustUnlockedAvatar() const;
    /// Open, and not yet seen. An avatar that was never locked is never just unlocked.
    bool isAvatarJustUnlocked(int avatarId) const;
    bool isCustomAvatarJustUnlocked(const std::string& customAvatarId) const;
    void setAvatar(int avatarId);
    /// Null for the empty id or one without a picture.
    Ref<Sprite> getCustomAvatar(const std::string& customAvatarId) const;
    /// Only one that has a picture.
    void setCustomAvatar(const std::string& customAvatarId);
    void unlockCustomAvatar(const std::string& customAvatarId);
    /// One of the built-in avatars that were never locked.
    void setRandomFreeAvatar();
    /// The photo goes with the social log-in.
    void updateAvatarOnLogOut();

    // Invitations.
    int maxInvitedFriends() const;
    int rewardForBeingInvited() const;
    int rewardForInvite() const;
    const std::string& referralCode() const { return referralCode_; }
    /// Stores the code that brought this player, to be applied at the next refresh.
    void setReferralCode(std::string code);
    void onAttributionChange(const AdjustAttribution& attribution);
    /// Applies a stored referral code in the background.
    void refreshReferralCode();
    Task<void> refreshReferralCodeAsync();
    /// True once nothing remains to be applied.
    Task<bool> getReferralReward();
    void acceptReferralBonus();
    /// How many friends who joined are to be rewarded now: never more than the limit in all.
    int getPendingInvitedFriendsReward() const;
    void giveInvitedFriendReward();

    const IBehaviorSubjectReadonly<bool>& hasReferralBonus() const { return hasReferralBonus_; }
    const IBehaviorSubjectReadonly<int>& totalFriendsInvited() const {
        return totalFriendsInvited_;
    }
    const IBehaviorSubjectReadonly<int>& invitedRemainingSlots() const {
        return invitedRemainingSlots_;
    }

private:
    void onReferralBalance(int value);
    void onInvitedFriendsCountChange(int count);

    void attachSocialAccounts();

    std::map<std::string, SocialFriend> socialFriends_;
    Ref<FriendsList> friends_ = makeRef<FriendsList>();
    bool areFriendsLoaded_ = false;
    std::size_t nextRandomFriend_ = 0;
    bool friendsReloadRequired_ = false;
    bool isReloadInProgress_ = false;

    ShownAvatarsState shownAvatars_;
    std::string referralCode_;
    bool isReferralCodeRefreshInProgress_ = false;
    BehaviorSubject<bool> hasReferralBonus_{false};
    BehaviorSubject<int> totalFriendsInvited_{0};
    BehaviorSubject<int> invitedRemainingSlots_{0};
};
