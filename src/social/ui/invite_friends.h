#pragma once

#include "app/routes/route.h"
#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"
#include "platform/base/named_enum.h"
#include "platform/ui/progress_bar.h"

/// Where an invitation starts; its name is what the analytics hear.
NAMED_ENUM(InvitePlacement, AutoAppear, SocialPopUp, AfterInvite, AddFriend);
NAMED_ENUM(InviteMode, AddFriend, InviteFriend);

/// How far the player's invitations have come, and the button that shares the link.
class InviteFriendsPopUp : public PopUp {
public:
    static void createPopUp(GameScene& parent, Callback<void(InviteFriendsPopUp&)> callback,
                            CallbackVoid onDropped);

    /// The pop-up stays open.
    SignalVoid signalInvite;

private:
    void onCreated() override;

    Child<CandyButton> inviteButton_{this, "inviteButton"};
    Child<ProgressBar> progressBar_{this, "progressBar"};
    Child<Label> progressLabel_{this, "label"};
    Child<Label> rewardLabel_{this, "rewardLabel"};
};

/// Asks the player to invite friends with a link that carries the player's display id.
class InviteFriends : public Object {
public:
    static constexpr std::string_view STORAGE_LAST_SHOWN = "invite.shown2";
    /// Nothing in the game sets it; the gaps of invited players apply only where it has been set.
    static constexpr std::string_view STORAGE_IS_INVITED = "invite.invited2";
    static constexpr int MIN_LEVEL = 5;

    static void startRoute(InvitePlacement placement, CallbackVoid callback);
    static void showInviteFriends(InvitePlacement placement, CallbackVoid callback);
    /// The map's own offer, at ever longer gaps.
    static void miniRouteInvite(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
    static bool isTimeToShow(const MiniRouteParams& args);
    /// How many launches must pass between two offers.
    static int launchGap(int launch, bool isInvited);
    static bool isInvited();
    /// 0 when it was never shown.
    static int getLastShownLaunch();
    static void markShown();
    static std::string getInviteUrl();
    static void showNativeInviteFriends(const std::string& placementName, InviteMode mode);

    InviteFriends(InvitePlacement placement, CallbackVoid callback)
        : placement_(placement), callback_(std::move(callback)) {}

private:
    void showInvitePopUp();
    void onInviteFriendsClick();
    void end();

    InvitePlacement placement_;
    CallbackVoid callback_;
};
