/*
 * Loads and runs the scene of a visit to another player. openVisitFriend starts an interactive
 * loading whose task creates the scene and hands it the parameters through init; the loading step
 * then wires the buttons, draws the friend's world and fills in the name and picture. init must
 * come before that step, which reads the friend from the stored parameters. The add and delete
 * buttons act through FriendsManager, and leaving opens the map that matches where the visit
 * began.
 */
#include "social/friends/ui/friend_visit_scene.h"

#include "analytics/analytics_manager.h"
#include "app/scenes/loading_scene.h"
#include "app/scenes/map_scene.h"
#include "app/scenes/pop_up.h"
#include "avatar/player_avatar_manager.h"
#include "backend/player/player_short.h"
#include "core/loading/loading_task_v2.h"
#include "core/sound/sound_manager.h"
#include "core/text/translation.h"
#include "core/ui/device_input.h"
#include "social/friends/friends_manager.h"
#include "social/friends/super_friend_manager.h"
#include "social/friends/ui/friend_full_avatar.h"
#include "world/lines/world_task_controller.h"
#include "world/progress/player_worlds.h"
#include "world_view/map/world_renderer.h"

REGISTER_COMPONENT(FriendVisitScene);

namespace {

constexpr char BACKGROUND_MUSIC[] = "music_visit";

} // namespace

void FriendVisitScene::openVisitFriend(Params params) {
    // A second tap may come before the loading screen covers the buttons: the scene on its way
    // stands.
    if (LoadingScene::IsInteractiveLoadingActive()) {
        return;
    }
    LoadingScene::executeLoadingTaskInteractive("FriendVisitScene::openVisitFriend",
                                                LoadingScene::Style::WithoutProgressAndLogo,
                                                getLoadingTask(std::move(params)));
}

Ref<ILoadingTaskV2>
FriendVisitScene::getLoadingTask(Params params, Callback<void(FriendVisitScene&)> sceneCallback) {
    return getOpenSceneLoadingTask<FriendVisitScene>(
        "FriendVisitScene", [params, sceneCallback](FriendVisitScene& scene) {
            scene.init(params);
            if (sceneCallback) {
                sceneCallback(scene);
            }
        });
}

// Both are defaulted here, where FriendFullAvatar and WorldRenderer are complete types; the header
// only declares them.
FriendVisitScene::FriendVisitScene() = default;
FriendVisitScene::~FriendVisitScene() = default;

void FriendVisitScene::init(Params params) {
    params_ = std::move(params);
    const FriendsManager& friends = FriendsManager::Instance();
    const IPlayerShort& player = *params_.friendPlayer;
    // The first match wins, so the order matters. The overflow case is reached only when
    // canAddFriend has refused, which leaves the player's full friend list as the obstacle; its
    // button explains the limit and sends nothing.
    if (friends.canDeleteFriend(player)) {
        setLayout(FriendsLayout::DeleteFriend);
    } else if (friends.canAddFriend(player)) {
        setLayout(FriendsLayout::AddFriend);
    } else if (friends.canAddFriendIfHasSlots(player)) {
        setLayout(FriendsLayout::AddFriendOverflow);
    } else {
        setLayout(FriendsLayout::NoAction);
    }
    AnalyticsManager::Instance().logSocialEvent(SocialAnalyticsEvents::VisitFriendFarm);
}

void FriendVisitScene::setLayout(FriendsLayout layout) {
    // The value is kept beside the widget's state so that friendsLayout() reports what is shown.
    layout_ = layout;
    addFriendLayout_->setState(layout);
}

Ref<ILoadingTaskV2> FriendVisitScene::getBeforeStartLoadingTask() {
    signalOnPopUpOpened.AddListener(this,
                                    [this](const Ref<PopUp>&) { worldRenderer_->onPopUpOpened(); });
    buttonAddFriend_->signalOnClick().AddListener(this, [this] { onAddFriend(); });
    buttonAddFriendOverflow_->signalOnClick().AddListener(this, [this] { onAddFriendOverflow(); });
    buttonDeleteFriend_->signalOnClick().AddListener(this, [this] { onDeleteFriend(); });
    DeviceInput::Instance().onBackPressed().subscribe(this, [this] {
        // The back key leaves the visit only when this scene is on top and no pop-up is open over
        // it.
        if (isActiveScene() && popUps().empty()) {
            onBack();
        }
    });

    const auto tasks = makeRef<LoadingTaskListV2>("FriendVisitScene");
    // The friend's room is drawn from a copy of the avatar's task controller bound to the friend's
    // worlds, so the friend's record must have its worlds. The player's own controller serves as
    // the pattern, and onBack returns to it.
    const Ref<WorldTaskController> friendLine = WorldTaskController::createCopyForPlayer(
        *PlayerAvatarManager::avatarTaskController(), &*params_.friendPlayer->worlds);
    // Drawing the world has 90 of the 100 parts of the progress, the buttons the other 10.
    tasks->addTask(LoadingTaskV2::create("DrawWorld", {worldRenderer_->getDrawAllWorldLoadingTask(
                                                          WorldStateInfo::ofFriend(friendLine))}),
                   90);
    tasks->addTask(LoadingTaskV2::create("initButtons", this, [this] { initButtons(); }), 10);
    return tasks;
}

void FriendVisitScene::initButtons() {
    backButton_->signalOnClick().AddListener(this, [this] { onBack(); });
    friendName_->setText(SuperFriendManager::displayName(*params_.friendPlayer));
    friendAvatar_->setPlayer(*params_.friendPlayer);
    worldRenderer_->setTab(EpisodeMainSceneTabType::Main);
}

void FriendVisitScene::onSetSceneDepth(int depth) {
    // Keeps the buttons and the name two steps above the scene's own depth: a scene at 10 puts
    // them at 12.
    uiZone_->setDepth(depth + 2);
}

void FriendVisitScene::onStartFullyVisible() {
    SoundManager::playBackgroundMusic(BACKGROUND_MUSIC);
    // Until this point onBack ignores both the button and the back key, so the visit cannot be
    // left while it is still appearing.
    areClicksAllowed_ = true;
}

void FriendVisitScene::onBeforeDestroy() {
    worldRenderer_->destroyCompletely();
}

void FriendVisitScene::onAddFriend() {
    showToast(Translation::_("Your invitation has been sent"));
    // The button goes away before the request is sent, so a second tap cannot send another. The
    // toast does not wait for an answer either.
    setLayout(FriendsLayout::NoAction);
    FriendsManager::Instance().sendFriendRequest(params_.friendPlayer);
}

void FriendVisitScene::onAddFriendOverflow() {
    showToast(Translation::_("You have reached maximum friends limit"));
}

void FriendVisitScene::onDeleteFriend() {
    showToast(Translation::_("You are not friends any more"));
    // As with adding, the layout changes at once and the button cannot be used twice.
    setLayout(FriendsLayout::NoAction);
    if (const auto player = dynamic_cast<PlayerShort*>(params_.friendPlayer.get())) {
        FriendsManager::Instance().deleteFriend(player);
    }
}

void FriendVisitScene::onBack() {
    // hideStarted_ is never cleared, so the first accepted press opens the map and later ones do
    // nothing.
    if (!areClicksAllowed_ || hideStarted_) {
        return;
    }
    hideStarted_ = true;
    // A visit that began at the avatar's map goes back there with its controller and rendering
    // parameters, and passes the referrer on for the next visit. Otherwise the map opens with its
    // defaults, apart from the choice to show the friends again.
    if (params_.visitSceneReferrer == FriendVisitSceneReferrer::AvatarEpisodeScene) {
        MapScene::openScene({.taskController = PlayerAvatarManager::avatarTaskController(),
                             .worldRenderingParams =
                                 PlayerAvatarManager::Instance().getAvatarWorldRenderingParams(),
                             .openFriendsPopUp = params_.openFriendsPopUp,
                             .friendVisitReferrer = params_.visitSceneReferrer});
    } else {
        MapScene::openScene({.openFriendsPopUp = params_.openFriendsPopUp});
    }
}
