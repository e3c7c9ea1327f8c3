/*
 * Builds the friends pop-up, switches its tabs and sets up the links tab. onCreated prepares the
 * three tabs first and then opens one, since opening a tab also refreshes its list. openTab
 * records the active tab and marks the buttons; refreshCurrentTab shows the matching layout and
 * refills it, and a reload of the friends ends there too. Closing the pop-up finishes the tutorial
 * step that points into it.
 */
#include "social/friends/ui/friends_pop_up.h"

#include "app/config/game_features.h"
#include "core/text/translation.h"
#include "framework/patterns/provided.h"
#include "platform/base/log.h"
#include "social/friends/friends_lesson.h"
#include "social/friends/friends_manager.h"
#include "social/friends/requests_manager.h"
#include "social/friends/ui/farm_friends_route.h"
#include "social/ui/invite_friends.h"
#include "social/ui/social_login_route.h"

REGISTER_COMPONENT(FriendsPopUp);
REGISTER_COMPONENT(TabLinks);

namespace FriendsTutorialStep {

bool isInPopUp() {
    const IFriendsLesson& lesson = Provided<IFriendsLesson>::get();
    return lesson.isActive() && lesson.progressId() == IN_POP_UP;
}

void finishIfInPopUp() {
    // The check makes this harmless to call at any time: outside that step nothing is marked.
    if (isInPopUp()) {
        Provided<IFriendsLesson>::get().markAsFinished();
    }
}

} // namespace FriendsTutorialStep

void FriendsPopUp::createPopUp(GameScene& parent, FriendVisitSceneReferrer visitReferrer,
                               Callback<void(FriendsPopUp&)> callback, CallbackVoid onDropped) {
    openPopUp<FriendsPopUp>(
        parent, "FriendsPopUp",
        [visitReferrer, callback](FriendsPopUp& popUp) {
            // The referrer is set before the callback runs, so the caller receives a pop-up that
            // already knows where visits return to.
            popUp.visitSceneReferrer_ = visitReferrer;
            callback(popUp);
        },
        std::move(onDropped));
}

void FriendsPopUp::clearGrid(Table& grid) {
    grid.reposition();
    for (const Ref<SceneObject>& child : grid.children()) {
        child->setActive(false);
    }
    grid.destroyChildren();
    grid.reposition();
}

void FriendsPopUp::onCreated() {
    PopUp::onCreated();
    tabFriendsList_->init(*this);
    tabMessagesList_->init(*this);
    tabLinks_->init(*this);
    // Each button carries its tab's enum value as its id, and the click listener casts that id
    // back to the tab.
    const std::pair<TabButton*, OpenTab> tabs[] = {{tabFriendsButton_.get(), OpenTab::FriendsTab},
                                                   {tabMessagesButton_.get(), OpenTab::MessagesTab},
                                                   {tabLinksButton_.get(), OpenTab::LinksTab}};
    for (const auto& [button, tab] : tabs) {
        button->init(static_cast<int>(tab));
        button->signalOnClick().AddListener(this,
                                            [this](int id) { openTab(static_cast<OpenTab>(id)); });
    }
    signalOnHide.AddListener(this, [this] { skipTutorial(); });
    const bool hasUnread = RequestsManager::Instance().unreadRequests().value() > 0;
    // Unread requests bring the messages to the front, except during the tutorial step, which
    // needs the friends tab: with 3 unread requests and the step active, the friends tab still
    // opens.
    openTab(hasUnread && !FriendsTutorialStep::isInPopUp() ? OpenTab::MessagesTab
                                                           : OpenTab::FriendsTab);
    setTitle(Translation::_("Friends"));
}

void FriendsPopUp::onLateUpdate() {
    // Enough for the random player's card and a line beneath it, or for two rows.
    constexpr float MIN_FRAME_HEIGHT = 800;
    fitFrameToLists(MIN_FRAME_HEIGHT);
}

void FriendsPopUp::openTab(OpenTab tab) {
    // A tap on the open tab does not rebuild its list; refreshCurrentTab does that. At creation no
    // tab is set, so the first call gets through.
    if (activeTab_ == tab) {
        return;
    }
    activeTab_ = tab;
    tabFriendsButton_->setButtonState(tab == OpenTab::FriendsTab ? TabButtonState::Active
                                                                 : TabButtonState::NotActive);
    tabMessagesButton_->setButtonState(tab == OpenTab::MessagesTab ? TabButtonState::Active
                                                                   : TabButtonState::NotActive);
    tabLinksButton_->setButtonState(tab == OpenTab::LinksTab ? TabButtonState::Active
                                                             : TabButtonState::NotActive);
    refreshCurrentTab();
}

void FriendsPopUp::refreshCurrentTab() {
    if (!activeTab_) {
        return;
    }
    activeTabLayout_->setState(*activeTab_);
    switch (*activeTab_) {
    case OpenTab::FriendsTab:
        tabFriendsList_->updateFriendsList();
        break;
    case OpenTab::MessagesTab:
        tabMessagesList_->updateMessagesList();
        break;
    // The links have no list to refill; their layout was chosen once in TabLinks::init.
    case OpenTab::LinksTab:
        break;
    }
}

void FriendsPopUp::refreshFriends() {
    // Starts the reload and returns without waiting for it; the task refills the tab when it ends.
    ensureFriends();
}

Task<void> FriendsPopUp::ensureFriends() {
    // Keeps the pop-up alive until the load returns, even if it is closed meanwhile. The scene is
    // held only weakly, so it is checked again before the loading sign is hidden.
    const Ref<FriendsPopUp> self = this;
    const Weak<GameScene> scene = parentScene();
    if (scene) {
        scene->loading().show();
    }
    try {
        co_await FriendsManager::Instance().ensureFriendsLoaded();
    } catch (const std::exception& error) {
        Log::exception(error);
    }
    if (scene) {
        scene->loading().hide();
    }
    // A pop-up on its way out is not filled again.
    if (!self->hideStarted()) {
        self->fillTabsWithContent();
    }
}

void FriendsPopUp::showInviteFriends() {
    InviteFriends::startRoute(InvitePlacement::SocialPopUp, {});
}

void FriendsPopUp::skipTutorial() {
    FriendsTutorialStep::finishIfInPopUp();
}

void TabLinks::init(FriendsPopUp& popUp) {
    // The listeners hold the pop-up weakly, because the log-in can finish after it has hidden and
    // gone.
    const Weak<FriendsPopUp> owner = &popUp;
    socialLoginButton_->onLoginClick.AddListener(this, [owner] {
        if (owner) {
            owner->hide();
        }
    });
    const FriendVisitSceneReferrer referrer = popUp.visitSceneReferrer();
    // The friends open again after the log-in whatever its result, as the flag is ignored. The
    // referrer comes from the pop-up while it lives, and from the copy taken above once it is
    // gone.
    socialLoginButton_->setAfterLogInCallback([owner, referrer](bool) {
        FarmFriendsRoute::startRoute(owner ? owner->visitSceneReferrer() : referrer, {});
    });
    shareProfileButton_->signalOnClick().AddListener(this, [] {
        InviteFriends::showNativeInviteFriends(enumName(InvitePlacement::AddFriend),
                                               InviteMode::AddFriend);
    });
    inviteFriendsButton_->signalOnClick().AddListener(this, [owner] {
        if (owner) {
            owner->showInviteFriends();
        }
    });
    // Two switches give four layouts: sharing on without the Facebook SDK, for example, gives
    // ShareProfileNoFacebook, and with both off it is NoShareNoFacebook.
    const bool share = GameFeatures::shareProfileFeature();
    if (GameFeatures::facebookSdk()) {
        tabLayout_->setState(share ? Layout::ShareProfileEnabled : Layout::ShareProfileDisabled);
    } else {
        tabLayout_->setState(share ? Layout::ShareProfileNoFacebook : Layout::NoShareNoFacebook);
    }
}
