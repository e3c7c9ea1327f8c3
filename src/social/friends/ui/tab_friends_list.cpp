/*
 * Fills the friends tab with one row per friend and turns clicks into energy requests or visits.
 * updateFriendsList clears the grid, takes the friends from FriendsManager, asks RequestsManager
 * which energy buttons may be used, and passes each friend to addRow. A row merely reports its
 * clicks through signals; the tab's handlers decide what follows. Visits to a listed friend and to
 * the random friend both end in visit, which hands the player to the pop-up. init stores that
 * pop-up, so it has to run before a visit can reach it.
 */
#include "social/friends/ui/friends_pop_up.h"

#include "analytics/analytics_manager.h"
#include "backend/player/player_short.h"
#include "framework/patterns/provided.h"
#include "social/friends/friends_lesson.h"
#include "social/friends/friends_manager.h"
#include "social/friends/requests_manager.h"
#include "social/friends/super_friend_manager.h"
#include "social/friends/ui/friend_full_avatar.h"

#include <algorithm>

REGISTER_COMPONENT(OneFarmFriend);
REGISTER_COMPONENT(TabFriendsList);

namespace {

constexpr const char* FRIEND_ROW_TEMPLATE = "friendRow";

// friendsTotal is the total FriendsManager holds, not a figure taken from the player passed in.
FriendReport reportOf(const IPlayerShort& player) {
    return {.id = player.fullId,
            .displayName = player.getFriendName(),
            .friendsTotal = FriendsManager::Instance().getTotalFriends()};
}

} // namespace

void OneFarmFriend::createRow(Params params) {
    params_ = std::move(params);
    // From here on the code reads params_, because params has just been moved from.
    avatarViewer_->setPlayer(*params_.friendPlayer);
    farmFriendName_->setText(SuperFriendManager::displayName(*params_.friendPlayer));
    buttonVisitFriend_->signalOnClick().AddListener(this, [this] { signalOnVisit.Invoke(this); });
    buttonAskEnergy_->signalOnClick().AddListener(this, [this] { signalOnAskEnergy.Invoke(this); });
    buttonSendEnergy_->signalOnClick().AddListener(this,
                                                   [this] { signalOnSendEnergy.Invoke(this); });
    setIconMode(ClickFarmFriendMode::AskLife, params_.canAskLife);
    setIconMode(ClickFarmFriendMode::SendLife, params_.canSendLife);
}

// Changes the icon and its button together, so an inactive icon never sits on a button that still
// takes clicks.
void OneFarmFriend::setIconMode(ClickFarmFriendMode mode, bool active) {
    const FriendIconMode icon = active ? FriendIconMode::Active : FriendIconMode::Inactive;
    switch (mode) {
    case ClickFarmFriendMode::AskLife:
        askLifeLayout_->setState(icon);
        buttonAskEnergy_->setEnabled(active);
        break;
    case ClickFarmFriendMode::SendLife:
        sendLifeLayout_->setState(icon);
        buttonSendEnergy_->setEnabled(active);
        break;
    // No icon or button belongs to this mode here, so the call changes nothing.
    case ClickFarmFriendMode::SendGift:
        break;
    }
}

void TabFriendsList::init(FriendsPopUp& popUp) {
    friendsPopUp_ = &popUp;
    randomFriendButton_->signalOnClick().AddListener(this, [this] { onVisitRandom(); });
    retryInternetButton_->signalOnClick().AddListener(this, [this] {
        if (friendsPopUp_) {
            friendsPopUp_->refreshFriends();
        }
    });
    tutorialArrow_->setActive(FriendsTutorialStep::isInPopUp());
}

void TabFriendsList::updateFriendsList() {
    FriendsPopUp::clearGrid(*friendsGrid_);
    FriendsManager& friends = FriendsManager::Instance();
    // Kept in a field because onVisitRandom needs the same friend that the label names.
    randomFriend_ = friends.getRandomFriend();
    std::vector<Ref<PlayerShort>> gameFriends = friends.gameFriends();
    // The layout follows from two questions: is there a random friend, and are there game friends.
    // A random friend with an empty list gives RandomFriendOnly; neither of them gives
    // FriendsNotLoaded.
    if (!randomFriend_) {
        layout_ = gameFriends.empty() ? Layout::FriendsNotLoaded : Layout::FriendsOnly;
    } else {
        layout_ = gameFriends.empty() ? Layout::RandomFriendOnly : Layout::BothRandomAndFriends;
    }
    if (randomFriend_) {
        randomFriendName_->setText(SuperFriendManager::displayName(*randomFriend_));
    }

    // The highest updated value comes first, and the stable sort keeps the given order among
    // equals: values 30, 10, 30 become the first 30, the second 30, then 10.
    std::ranges::stable_sort(gameFriends, [](const Ref<PlayerShort>& a, const Ref<PlayerShort>& b) {
        return a->updated > b->updated;
    });
    const RequestsManager& requests = RequestsManager::Instance();
    for (const Ref<PlayerShort>& player : gameFriends) {
        addRow({.friendPlayer = player,
                .canAskLife = requests.canSendRequest(
                    {player->fullId, std::string(RequestsManager::ASK_ENERGY)}),
                .canSendLife = requests.canSendRequest(
                    {player->fullId, std::string(RequestsManager::SEND_ENERGY)})});
    }
    // Runs after the loop, so the super friend's row is added behind the sorted friends. It needs
    // both the finished lesson and the enabled feature, and superFriendToShow may still return no
    // player.
    if (Provided<IFriendsLesson>::get().isFinished() && SuperFriendManager::isEnabled()) {
        const SuperFriendManager::RowParams superFriend =
            SuperFriendManager::Instance().superFriendToShow();
        if (superFriend.superFriend) {
            addRow({.friendPlayer = superFriend.superFriend,
                    .canAskLife = superFriend.canAskLife,
                    .canSendLife = superFriend.canSendLife});
            layout_ = Layout::BothRandomAndFriends;
        }
    }
    // Applied this late because the super friend's row can still replace the layout chosen above.
    mainLayout_->setState(layout_);
    friendsGrid_->reposition();
    scrollViewFriends_->resetPosition();
}

void TabFriendsList::addRow(OneFarmFriend::Params params) {
    const Ref<OneFarmFriend> row = instantiate<OneFarmFriend>(FRIEND_ROW_TEMPLATE, *friendsGrid_);
    // id refers to a string inside the player that params holds, so the name is built before
    // params is moved into the row. A friend with the id 42 gets the object name "friend-42".
    const std::string& id = params.friendPlayer->fullId;
    row->sceneObject().setName(SuperFriendManager::isSuperFriend(id) ? "superFriend"
                                                                     : "friend-" + id);
    row->createRow(std::move(params));
    row->signalOnAskEnergy.AddListener(this, [this](OneFarmFriend* each) { onAskLives(*each); });
    row->signalOnSendEnergy.AddListener(this, [this](OneFarmFriend* each) { onSendLives(*each); });
    row->signalOnVisit.AddListener(
        this, [this](OneFarmFriend* each) { visit(each->friendPlayer(), false); });
}

// The button goes off before the request leaves, so a second click cannot send it twice. The super
// friend is tried first; a false result means the request goes to RequestsManager instead. Nothing
// here turns the button on again: that state is worked out anew when updateFriendsList builds new
// rows.
void TabFriendsList::onAskLives(OneFarmFriend& row) {
    row.setIconMode(ClickFarmFriendMode::AskLife, false);
    const RequestData request{row.friendPlayer()->fullId, std::string(RequestsManager::ASK_ENERGY)};
    if (!SuperFriendManager::Instance().tryToAskEnergyFromSuperFriend(request)) {
        RequestsManager::Instance().sendRequest(request, true);
    }
}

// Takes the same path as onAskLives, with the SendLife button and the SEND_ENERGY type.
void TabFriendsList::onSendLives(OneFarmFriend& row) {
    row.setIconMode(ClickFarmFriendMode::SendLife, false);
    const RequestData request{row.friendPlayer()->fullId,
                              std::string(RequestsManager::SEND_ENERGY)};
    if (!SuperFriendManager::Instance().tryToSendEnergyToSuperFriend(request)) {
        RequestsManager::Instance().sendRequest(request, true);
    }
}

void TabFriendsList::onVisitRandom() {
    // randomFriend_ is null when the manager had none at the last update; the click then does
    // nothing.
    if (randomFriend_) {
        visit(randomFriend_, true);
    }
}

// isRandom affects the analytics report alone; the visit itself is the same for both kinds of
// friend.
void TabFriendsList::visit(const Ref<IPlayerShort>& player, bool isRandom) {
    AnalyticsManager::Instance().logFriendVisit(reportOf(*player), isRandom);
    FriendsTutorialStep::finishIfInPopUp();
    // Once the pop-up has begun to hide the signal is not raised, so a late click does not ask for
    // another visit.
    if (friendsPopUp_ && !friendsPopUp_->hideStarted()) {
        friendsPopUp_->signalOnVisitFriend.Invoke(player);
    }
}
