/*
 * Shows the reward for an invitation, grants it when the player claims it, and closes after the
 * prize has flown. InviteFriendsRewardRoute runs these pop-ups in order: its next method is the
 * callback of each pop-up, so a hidden or unopened one moves the route to its next step. When the
 * steps are done, the route calls the callback it was given.
 */
#include "social/ui/invite_friend_reward_pop_up.h"

#include "core/text/translation.h"
#include "economy/rewards/transaction_benefit.h"
#include "social/ui/invite_friends.h"

REGISTER_COMPONENT(InviteFriendRewardPopUp);

namespace {

// The reward for friends who joined grows with their number: three pending friends at 20 each show
// 60. The reward for an accepted invitation is a single amount.
int rewardOf(InviteFriendRewardMode mode) {
    const FriendsManager& friends = FriendsManager::Instance();
    return mode == InviteFriendRewardMode::AcceptedInvitation
               ? friends.rewardForBeingInvited()
               : friends.getPendingInvitedFriendsReward() * friends.rewardForInvite();
}

} // namespace

void InviteFriendRewardPopUp::createPopUp(InviteFriendRewardMode mode, CallbackVoid callback) {
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        // Without a scene the callback runs at once, so a waiting route goes on.
        callback();
        return;
    }
    openPopUp<InviteFriendRewardPopUp>(
        *scene, "InviteFriendRewardPopUp",
        [mode, callback](InviteFriendRewardPopUp& popUp) {
            popUp.init(mode);
            popUp.signalOnHide.AddListener(&popUp, callback);
        },
        callback);
}

void InviteFriendRewardPopUp::init(InviteFriendRewardMode mode) {
    mode_ = mode;
    setTitle(Translation::_("Reward"));
    label_->setText(
        mode == InviteFriendRewardMode::AcceptedInvitation
            ? Translation::_("Thank you for accepting the invitation from your friend. We have a "
                             "gift for you.")
            : Translation::_("Your friend has joined the game. We have a gift for you."));
    prizeHolder_->init(TransactionBenefit::crystalsBenefit(rewardOf(mode)));
    claimButton_->signalOnClick().AddListener(this, [this] { claim(); });
}

void InviteFriendRewardPopUp::claim() {
    // launchFlyAnimation sets this flag in its first statement, so a further click returns before
    // it could grant the reward again.
    if (isAnimationStarted_) {
        return;
    }
    if (mode_ == InviteFriendRewardMode::AcceptedInvitation) {
        FriendsManager::Instance().acceptReferralBonus();
    } else {
        FriendsManager::Instance().giveInvitedFriendReward();
    }
    launchFlyAnimation();
}

Task<void> InviteFriendRewardPopUp::launchFlyAnimation() {
    if (std::exchange(isAnimationStarted_, true)) {
        co_return;
    }
    co_await prizeHolder_->launchFlyAnimations();
    // The crystals were granted before they flew; the close moves the route on.
    if (!isGone() && !hideStarted()) {
        hide();
    }
}

void InviteFriendsRewardRoute::miniRoute(GameScene&, MiniRouteParams&, CallbackVoid callback) {
    makeRef<InviteFriendsRewardRoute>(std::move(callback))->start();
}

void InviteFriendsRewardRoute::next() {
    // The callback holds a reference to the route. miniRoute keeps none, so this is what keeps the
    // route alive while a pop-up is open.
    const auto moveOn = [route = Ref(this)] { route->next(); };
    FriendsManager& friends = FriendsManager::Instance();
    // The step rises before its case runs, so each call to next goes one further. With no bonus
    // and two joined friends, step 0 calls next directly, step 1 opens the reward, step 2 offers
    // the invitation, and the call after that reaches the callback.
    switch (step_++) {
    case 0:
        if (friends.hasReferralBonus().value()) {
            InviteFriendRewardPopUp::createPopUp(InviteFriendRewardMode::AcceptedInvitation,
                                                 moveOn);
        } else {
            next();
        }
        return;
    case 1:
        if (friends.getPendingInvitedFriendsReward() < 1) {
            next();
        } else {
            offersInvite_ = true;
            InviteFriendRewardPopUp::createPopUp(InviteFriendRewardMode::FriendJoined, moveOn);
        }
        return;
    default:
        // The exchange clears the flag, so the invitation is offered once and the following call
        // takes the other branch.
        if (std::exchange(offersInvite_, false)) {
            InviteFriends::startRoute(InvitePlacement::AfterInvite, moveOn);
        } else if (auto callback = std::exchange(callback_, {})) {
            callback();
        }
    }
}
