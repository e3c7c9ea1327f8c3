#pragma once

#include "app/scenes/choose_level_scene_params.h"
#include "app/scenes/game_scene.h"
#include "app/widgets/candy_label.h"
#include "app/widgets/gg_button.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/panel.h"

class FriendFullAvatar;
class IPlayerShort;
class WorldRenderer;

NAMED_ENUM(FriendsLayout, NoAction, AddFriend, DeleteFriend, AddFriendOverflow);

/// A visit to another player: the room of that player's avatar as they have made it, their name
/// and picture, a way back, and the button that adds them as a friend or ends the friendship.
class FriendVisitScene : public GameScene {
public:
    struct Params {
        Ref<IPlayerShort> friendPlayer;
        /// The map that the visit returns to opens the friends again.
        bool openFriendsPopUp = true;
        FriendVisitSceneReferrer visitSceneReferrer = FriendVisitSceneReferrer::MainEpisodeScene;
    };

    static void openVisitFriend(Params params);
    static Ref<ILoadingTaskV2> getLoadingTask(Params params,
                                              Callback<void(FriendVisitScene&)> sceneCallback = {});

    FriendVisitScene();
    ~FriendVisitScene() override;

    void init(Params params);
    FriendsLayout friendsLayout() const { return layout_; }

private:
    Ref<ILoadingTaskV2> getBeforeStartLoadingTask() override;
    void onSetSceneDepth(int depth) override;
    void onStartFullyVisible() override;
    void onBeforeDestroy() override;

    void setLayout(FriendsLayout layout);
    void initButtons();
    void onAddFriend();
    void onAddFriendOverflow();
    void onDeleteFriend();
    void onBack();

    Child<GGButton> backButton_{this, "backButton"};
    Child<CandyLabel> friendName_{this, "friendName"};
    Child<FriendFullAvatar> friendAvatar_{this};
    Child<Panel> uiZone_{this, "uiZone"};
    Child<WorldRenderer> worldRenderer_{this};
    Child<StateLayout> addFriendLayout_{this, "friendButtons"};
    Child<GGButton> buttonAddFriend_{this, "addFriendButton"};
    Child<GGButton> buttonAddFriendOverflow_{this, "addFriendOverflowButton"};
    Child<GGButton> buttonDeleteFriend_{this, "deleteFriendButton"};
    Params params_;
    FriendsLayout layout_ = FriendsLayout::NoAction;
    bool areClicksAllowed_ = false;
    bool hideStarted_ = false;
};
