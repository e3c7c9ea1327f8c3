#pragma once

#include "app/scenes/choose_level_scene_params.h"
#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/candy_label.h"
#include "app/widgets/gg_button.h"
#include "app/widgets/tab_button.h"
#include "backend/friends/social_requests_data.h"
#include "platform/base/weak.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/table.h"

#include <map>

class FriendFullAvatar;
class FriendsPopUp;
class IPlayerShort;
class MergeItemPrizeViewer;
class PlayerAvatarViewer;
class SocialLoginButton;

NAMED_ENUM(OpenTab, FriendsTab, MessagesTab, LinksTab);
NAMED_ENUM(ClickFarmFriendMode, AskLife, SendLife, SendGift);
NAMED_ENUM(FriendIconMode, Active, Inactive);
NAMED_ENUM(FriendsTabLayout, FriendsNotLoaded, RandomFriendOnly, FriendsOnly, BothRandomAndFriends);
NAMED_ENUM(FarmMessageType, NewLife, BeFriends = 2, SendLife);
NAMED_ENUM(MessagesTabLayout, MessageList, NoMessages);
NAMED_ENUM(LinksTabLayout, ShareProfileDisabled, ShareProfileEnabled, NoShareNoFacebook,
           ShareProfileNoFacebook);

/// The friends tutorial's step that points into the pop-up.
namespace FriendsTutorialStep {

inline constexpr int IN_POP_UP = 2;
bool isInPopUp();
/// Visiting a friend or closing the pop-up ends the tutorial.
void finishIfInPopUp();

} // namespace FriendsTutorialStep

/// One friend of the friends tab: the picture, the name, and the buttons that visit the friend,
/// ask for energy and send some.
class OneFarmFriend : public Component {
public:
    struct Params {
        Ref<IPlayerShort> friendPlayer;
        bool canAskLife = true;
        bool canSendLife = true;
    };

    void createRow(Params params);
    void setIconMode(ClickFarmFriendMode mode, bool active);
    const Ref<IPlayerShort>& friendPlayer() const { return params_.friendPlayer; }

    Signal<OneFarmFriend*> signalOnVisit;
    Signal<OneFarmFriend*> signalOnAskEnergy;
    Signal<OneFarmFriend*> signalOnSendEnergy;

private:
    Child<StateLayout> askLifeLayout_{this, "askEnergy"};
    Child<StateLayout> sendLifeLayout_{this, "sendEnergy"};
    Child<GGButton> buttonVisitFriend_{this, "visitButton"};
    Child<GGButton> buttonAskEnergy_{this, "askEnergy"};
    Child<GGButton> buttonSendEnergy_{this, "sendEnergy"};
    Child<CandyLabel> farmFriendName_{this, "friendName"};
    Child<FriendFullAvatar> avatarViewer_{this};
    Params params_;
};

/// The friends tab: the player's friends, most recently seen first, a random player to visit and,
/// once the friends tutorial is over, the built-in friend last.
class TabFriendsList : public Component {
public:
    using Layout = FriendsTabLayout;

    void init(FriendsPopUp& popUp);
    void updateFriendsList();
    Layout layout() const { return layout_; }

private:
    void addRow(OneFarmFriend::Params params);
    void onAskLives(OneFarmFriend& row);
    void onSendLives(OneFarmFriend& row);
    void onVisitRandom();
    void visit(const Ref<IPlayerShort>& player, bool isRandom);

    Child<StateLayout> mainLayout_{this};
    Child<Panel> scrollViewFriendsPanel_{this, "friendsPanel"};
    Child<ScrollView> scrollViewFriends_{this, "friendsScroll"};
    Child<Table> friendsGrid_{this, "friendsGrid"};
    Child<SceneObject> tutorialArrow_{this, "tutorialArrow"};
    Child<GGButton> randomFriendButton_{this, "randomFriendButton"};
    Child<CandyButton> retryInternetButton_{this, "retryButton"};
    Child<CandyLabel> randomFriendName_{this, "randomFriendName"};
    Weak<FriendsPopUp> friendsPopUp_;
    Ref<IPlayerShort> randomFriend_;
    Layout layout_ = Layout::FriendsNotLoaded;
};

/// One request in the messages: who sent it, what it asks, and its accept and decline buttons.
class OneFarmMessage : public Component {
public:
    static FarmMessageType getDesign(const RequestInfo& request);
    void createRow(RequestInfo request);
    const RequestInfo& request() const { return request_; }
    MergeItemPrizeViewer* prizeViewer();

    Signal<OneFarmMessage*> signalAcceptClick;
    Signal<OneFarmMessage*> signalCancelClick;

private:
    Child<StateLayout> farmMessageTypeLayout_{this};
    Child<CandyLabel> titleLabel_{this, "senderName"};
    Child<Label> descriptionLabel_{this, "description"};
    Child<PlayerAvatarViewer> avatarViewer_{this};
    RequestInfo request_;
};

/// The messages tab: the requests that came in, with the built-in friend's gift among them.
class TabMessagesList : public Component {
public:
    using Layout = MessagesTabLayout;

    void init(FriendsPopUp& popUp);
    void updateMessagesList();

    Task<void> acceptAllRequestsAsync();
    Task<void> acceptOneRequest(RequestInfo info);
    Task<void> cancelRequest(RequestInfo info);

private:
    void onRequestProcessed(const std::vector<RequestInfo>& requests, bool accepted);
    bool showOnAcceptAnimation(OneFarmMessage& row);
    void hideMessage(const std::string& requestId);
    void setLayout();

    Child<StateLayout> mainLayout_{this};
    Child<Panel> scrollViewMessagesPanel_{this, "messagesPanel"};
    Child<ScrollView> scrollViewMessages_{this, "messagesScroll"};
    Child<Table> messagesGrid_{this, "messagesGrid"};
    Child<CandyButton> acceptAllButton_{this, "acceptAllButton"};
    std::map<std::string, Weak<OneFarmMessage>> messagesRows_;
    Weak<FriendsPopUp> friendsPopUp_;
};

/// The links tab: the social log-in, sharing the profile and inviting friends.
class TabLinks : public Component {
public:
    using Layout = LinksTabLayout;

    void init(FriendsPopUp& popUp);

private:
    Child<StateLayout> tabLayout_{this};
    Child<SocialLoginButton> socialLoginButton_{this};
    Child<CandyButton> shareProfileButton_{this, "shareProfileButton"};
    Child<CandyButton> inviteFriendsButton_{this, "inviteFriendsButton"};
};

/// The friends behind the map's friends button, in three tabs: the friends, the messages and the
/// links.
class FriendsPopUp : public PopUp {
public:
    static void createPopUp(GameScene& parent, FriendVisitSceneReferrer visitReferrer,
                            Callback<void(FriendsPopUp&)> callback, CallbackVoid onDropped);
    static void clearGrid(Table& grid);

    void openFriendsTab() { openTab(OpenTab::FriendsTab); }
    void openMessageTab() { openTab(OpenTab::MessagesTab); }
    void openLinksTab() { openTab(OpenTab::LinksTab); }
    void refreshCurrentTab();
    void fillTabsWithContent() { refreshCurrentTab(); }
    /// The retry of the friends tab.
    void refreshFriends();
    Task<void> ensureFriends();
    void showInviteFriends();
    void skipTutorial();

    std::optional<OpenTab> activeTab() const { return activeTab_; }
    FriendVisitSceneReferrer visitSceneReferrer() const { return visitSceneReferrer_; }
    TabFriendsList& tabFriendsList() const { return *tabFriendsList_; }
    TabMessagesList& tabMessagesList() const { return *tabMessagesList_; }

    /// The player chose someone to visit.
    Signal<Ref<IPlayerShort>> signalOnVisitFriend;

private:
    void onCreated() override;
    /// The card is as tall as the shown list needs, up to the height of its layout.
    void onLateUpdate() override;
    void openTab(OpenTab tab);

    Child<StateLayout> activeTabLayout_{this, "tabs"};
    Child<TabButton> tabFriendsButton_{this, "tabFriends"};
    Child<TabButton> tabMessagesButton_{this, "tabMessages"};
    Child<TabButton> tabLinksButton_{this, "tabLinks"};
    Child<TabFriendsList> tabFriendsList_{this};
    Child<TabMessagesList> tabMessagesList_{this};
    Child<TabLinks> tabLinks_{this};
    std::optional<OpenTab> activeTab_;
    FriendVisitSceneReferrer visitSceneReferrer_ = FriendVisitSceneReferrer::MainEpisodeScene;
};
