#pragma once

#include "app/routes/route.h"
#include "app/scenes/pop_up.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "social/friends/friends_manager.h"

/// Pays the crystals of an invitation: the newcomer's for accepting one, or the inviter's for the
/// friends who joined. The claim is its only way out.
class InviteFriendRewardPopUp : public PopUp {
public:
    static void createPopUp(InviteFriendRewardMode mode, CallbackVoid callback);

    bool needsTopPanel() const override { return true; }
    bool canAcceptClicks() const override { return false; }

private:
    void init(InviteFriendRewardMode mode);
    bool tryToClose() override { return false; }
    void claim();
    Task<void> launchFlyAnimation();

    Child<Label> label_{this, "messageLabel"};
    Child<PrizeViewersHolder> prizeHolder_{this};
    Child<GGButton> claimButton_{this, "claimButton"};
    InviteFriendRewardMode mode_ = InviteFriendRewardMode::FriendJoined;
    bool isAnimationStarted_ = false;
};

/// On each map visit: the newcomer's bonus, then the reward for friends who joined, which is
/// followed by the invitation again.
class InviteFriendsRewardRoute : public Object {
public:
    static void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

    explicit InviteFriendsRewardRoute(CallbackVoid callback) : callback_(std::move(callback)) {}

    void start() { next(); }

private:
    void next();

    CallbackVoid callback_;
    int step_ = 0;
    bool offersInvite_ = false;
};
