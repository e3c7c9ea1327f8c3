/*
 * Offers the player to invite friends, shares the link, and decides when the map may make the
 * offer by itself. startRoute creates an InviteFriends object that lives on in the callbacks of
 * its pop-up and calls back when that pop-up hides or cannot be opened. Showing the offer stores
 * the current launch number through markShown; isTimeToShow later compares it with the player's
 * launch to keep the offers apart.
 */
#include "social/ui/invite_friends.h"

#include "analytics/analytics_manager.h"
#include "app/config/game_config.h"
#include "app/config/game_region.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "core/storage/key_value.h"
#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"
#include "services/social/social.h"
#include "social/friends/friends_manager.h"

#include <fmt/core.h>

#include <algorithm>

REGISTER_COMPONENT(InviteFriendsPopUp);

namespace {

constexpr std::string_view USER_ID_FIELD = "{userId}";

// AddFriend is the one placement with its own mode; the others all share the invitation text.
InviteMode modeOf(InvitePlacement placement) {
    return placement == InvitePlacement::AddFriend ? InviteMode::AddFriend
                                                   : InviteMode::InviteFriend;
}

std::string shareText(InviteMode mode) {
    if (mode == InviteMode::InviteFriend) {
        return Translation::_("Hey! You have GOT to checkout the show in this game! Plus, if you "
                              "add me as a friend we both get bonus crystals!");
    }
    // This region gets a text without the game's name.
    if (GameRegionConfig::isRegion(GameRegion::China)) {
        return Translation::_("Add me as a friend in the game! Let's play together");
    }
    return Translation::_("Add me as a friend in Glamfold! Let's play together");
}

} // namespace

void InviteFriendsPopUp::createPopUp(GameScene& parent,
                                     Callback<void(InviteFriendsPopUp&)> callback,
                                     CallbackVoid onDropped) {
    openPopUp<InviteFriendsPopUp>(parent, "InviteFriendsPopUp", std::move(callback),
                                  std::move(onDropped));
}

void InviteFriendsPopUp::onCreated() {
    setTitle(Translation::_("Invite friends"));
    inviteButton_->signalOnClick().AddListener(this, [this] { signalInvite.Invoke(); });
    const FriendsManager& friends = FriendsManager::Instance();
    const int most = friends.maxInvitedFriends();
    // Capped so that the progress never passes its end: 12 invited with a maximum of 10 shows
    // "10/10" and a full bar.
    const int invited = std::min(friends.totalFriendsInvited().value(), most);
    progressLabel_->setText(fmt::format("{}/{}", invited, most));
    // The casts keep the fraction, as 3 / 10 in integers would be 0. A maximum of zero gives an
    // empty bar instead of a division by zero.
    progressBar_->setValue(most > 0 ? static_cast<float>(invited) / static_cast<float>(most) : 0);
    rewardLabel_->setText(fmt::format("x{}", friends.rewardForInvite()));
}

void InviteFriends::startRoute(InvitePlacement placement, CallbackVoid callback) {
    showInviteFriends(placement, std::move(callback));
}

void InviteFriends::showInviteFriends(InvitePlacement placement, CallbackVoid callback) {
    makeRef<InviteFriends>(placement, std::move(callback))->showInvitePopUp();
}

void InviteFriends::showInvitePopUp() {
    AnalyticsManager::Instance().logInviteFriendsAction(InviteReferrer::Invite_Friends_Popup,
                                                        InviteType::Invite_Promt_Opened);
    // Done before the scene is looked up, so the gap starts over even if no pop-up can be opened.
    markShown();
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        end();
        return;
    }
    InviteFriendsPopUp::createPopUp(
        *scene,
        [route = Ref(this)](InviteFriendsPopUp& popUp) {
            // Sharing does not end the route; it waits for the pop-up to hide. The captured route
            // keeps the object alive until then.
            popUp.signalInvite.AddListener(&popUp, [route] { route->onInviteFriendsClick(); });
            popUp.signalOnHide.AddListener(&popUp, [route] { route->end(); });
        },
        [route = Ref(this)] { route->end(); });
}

void InviteFriends::onInviteFriendsClick() {
    AnalyticsManager::Instance().logInviteFriendsAction(InviteReferrer::Invite_Friends_Popup,
                                                        InviteType::Invite_Clicked);
    showNativeInviteFriends(enumName(placement_), modeOf(placement_));
}

// Reached from a hidden pop-up, a dropped one or a missing scene. The exchange empties callback_,
// so the caller hears of the end once.
void InviteFriends::end() {
    if (auto callback = std::exchange(callback_, {})) {
        callback();
    }
}

void InviteFriends::showNativeInviteFriends(const std::string& placementName, InviteMode mode) {
    NativeShare::invite(shareText(mode), getInviteUrl());
    AnalyticsManager::Instance().logSocialInvite(placementName);
}

std::string InviteFriends::getInviteUrl() {
    std::string url = GameConfig::InviteUrl();
    const Ref<Player> player = Api::Instance().currentPlayer();
    // Replaces the first placeholder alone: with the display id 77, "id={userId}" becomes "id=77".
    // If there is no placeholder or no player, the configured text is returned as it is.
    if (const auto at = url.find(USER_ID_FIELD); at != std::string::npos && player) {
        url.replace(at, USER_ID_FIELD.size(), player->displayId);
    }
    return url;
}

// The upper bounds are exclusive: without the invited flag, launch 19 gives 7 and launch 20 gives
// 14. From launch 100 on, the flag makes no difference.
int InviteFriends::launchGap(int launch, bool isInvited) {
    if (launch < 20) {
        return isInvited ? 12 : 7;
    }
    if (launch < 50) {
        return isInvited ? 24 : 14;
    }
    if (launch < 100) {
        return isInvited ? 44 : 24;
    }
    return 54;
}

bool InviteFriends::isTimeToShow(const MiniRouteParams& args) {
    // Another pop-up shown just before, a fresh start or a low level rules the offer out, whatever
    // the gap.
    if (args.freshStart || args.rateGamePopUpWasJustShown || args.likePopUpWasJustShown ||
        LevelManager::currentLevel() < MIN_LEVEL) {
        return false;
    }
    const int lastShown = getLastShownLaunch();
    // 0 stands for never shown, so the first offer waits for no gap.
    if (lastShown == 0) {
        return true;
    }
    const Ref<Player> player = Api::Instance().currentPlayer();
    const int launch = player ? player->launch : 0;
    // The gap depends on the current launch and must be exceeded, not just reached. If last shown
    // at launch 16 without the invited flag, launch 30 gives 14 > 14 and no offer; launch 31 gives
    // 15 > 14 and shows it. Without a player, launch is 0, the difference is negative and the
    // answer is false.
    return launch - lastShown > launchGap(launch, isInvited());
}

void InviteFriends::miniRouteInvite(GameScene&, MiniRouteParams& args, CallbackVoid callback) {
    if (!isTimeToShow(args) || !args.canShowPopup()) {
        // A refused offer must still call back, or the caller would wait for it in vain.
        callback();
        return;
    }
    // The shared args are updated before the route starts, so whoever reads them next can count
    // this pop-up.
    args.inviteFriendsPopUpWasJustShown = true;
    ++args.shownPopupsCount;
    startRoute(InvitePlacement::AutoAppear, std::move(callback));
}

bool InviteFriends::isInvited() {
    return KeyValue::readBool(STORAGE_IS_INVITED);
}

int InviteFriends::getLastShownLaunch() {
    return KeyValue::readInt(STORAGE_LAST_SHOWN);
}

void InviteFriends::markShown() {
    const Ref<Player> player = Api::Instance().currentPlayer();
    const int launch = player ? player->launch : 0;
    // Launch 0 is stored as 1, because a stored 0 would read as never shown.
    KeyValue::writeInt(STORAGE_LAST_SHOWN, launch == 0 ? 1 : launch);
}
