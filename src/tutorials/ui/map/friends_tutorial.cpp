/*
 * Lights the map's social group and then the friends button inside it, one overlay at a time.
 * startTutorial makes a run that the scene's context owns, and nextStep picks the step from the id
 * saved in the shared progress. Each step writes the id of the step after it before it lights
 * anything, so a click only has to call nextStep again. A run ends either finished or cleared: a
 * cleared one leaves the saved id at POP_UP_STEP, and both hand control back through the final
 * callback.
 */
#include "tutorials/ui/map/friends_tutorial.h"

#include "app/scenes/map_scene.h"
#include "backend/player/api.h"
#include "platform/base/main_loop.h"
#include "social/friends/friends_manager.h"
#include "social/friends/ui/friends_button.h"
#include "social/ui/social_buttons_holder.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/ui/overlay/tutorial_parts.h"
#include "world/lines/line_config.h"
#include "world/lines/world_task_controller.h"
#include "world_view/map/world_renderer.h"

namespace {

constexpr float BUTTON_RADIUS = 140;
constexpr float ARROW_DISTANCE = 200;
constexpr float ARROW_SIZE = 200;
/// The window over the folded-out group stands above it.
constexpr int OVER_GROUP = 50;

TutorialProgress& progress() {
    return *TutorialManager::Instance().TutorialFriends;
}

// False on a scene that is not a map and on a map without a task line.
bool hasSocialButton(GameScene& scene) {
    auto* map = dynamic_cast<MapScene*>(&scene);
    const Ref<WorldTaskController> line =
        map ? GameSceneExtensions::tryGetWorldTaskController(scene) : nullptr;
    return line && line->config().episodeSceneUILayout.hasSocialButton;
}

} // namespace

Tutorial_Friends::Tutorial_Friends(GameScene& scene, TutorialEndCallback callback)
    : scene_(&scene), finalCallback_(std::move(callback)) {}

ChooseTutorialRunner Tutorial_Friends::onBeforeLevel() {
    return {
        [](int) { return GameScene::activeScene() && canStartTutorial(*GameScene::activeScene()); },
        [](GameScene& scene, TutorialEndCallback callback) {
            startTutorial(scene, std::move(callback));
        }};
}

// Asked twice, by the start route and again in startTutorial. The friends must be loaded before
// their list is read, and at least one random friend is needed.
bool Tutorial_Friends::canStartTutorial(GameScene& scene) {
    FriendsManager& friends = FriendsManager::Instance();
    return progress().canStart() && !progress().isFinished() && FriendsManager::isFeatureActive() &&
           hasSocialButton(scene) && ApiOnline::isOnline && friends.areFriendsLoaded() &&
           !friends.friends().randomFriends.empty();
}

void Tutorial_Friends::startTutorial(GameScene& scene, TutorialEndCallback callback) {
    if (!canStartTutorial(scene)) {
        if (callback) {
            callback(true);
        }
        return;
    }
    if (progress().progressId() != 0) {
        // Under way in this process already: the pop-up finishes it.
        return;
    }
    const auto run = makeRef<Tutorial_Friends>(scene, std::move(callback));
    // The scene holds the run for as long as it is open.
    scene.context().registerSubscription({run.get(), [] {}});
    run->nextStep();
}

void Tutorial_Friends::nextStep() {
    hideOverlay();
    // The id moves 0, 1, 2: the social step writes 1, the friends step writes 2, and the click on
    // the friends button then lands in the default case, which clears the run.
    switch (progress().progressId()) {
    case 0:
        pointAtSocialButton();
        break;
    case 1:
        pointAtFriendsButton();
        break;
    default:
        clearTutorial();
        break;
    }
}

void Tutorial_Friends::pointAtSocialButton() {
    progress().markAsStarted();
    progress().setProgressId(1);
    SocialButtonsHolder* holder = socialButton();
    // Without the group on screen the lesson cannot go on; isCleared_ is still false here, so
    // ending marks it finished.
    if (!holder) {
        onEnd();
        return;
    }
    blockGUI_.blockLayer(scene_->sceneObject());
    if (auto* map = dynamic_cast<MapScene*>(scene_.get())) {
        blockGUI_.blockLayer(map->worldRenderer().sceneObject());
    }
    blockGUI_.ignoreLayer(holder->sceneObject());
    // An open group needs no click, so the friends step follows at once.
    if (holder->isSubButtonsShown()) {
        nextStep();
        return;
    }
    holder->signalOnClick.AddListener(this, [this] { nextStep(); });
    show(Translation::_("Let's check other players."), holder->socialButton().sceneObject(), 0);
}

Task<void> Tutorial_Friends::pointAtFriendsButton() {
    // Keeps the run alive across the wait below, as a coroutine's implicit this holds no
    // reference.
    const Ref<Tutorial_Friends> self = this;
    SocialButtonsHolder* holder = socialButton();
    FriendsButton* button = holder ? holder->findPlaced<FriendsButton>() : nullptr;
    if (!button) {
        onEnd();
        co_return;
    }
    progress().setProgressId(POP_UP_STEP);
    blockGUI_.blockLayer(holder->sceneObject());
    // The group may be destroyed during the wait; a weak reference lets the wait end then too.
    const Weak<SocialButtonsHolder> group = holder;
    co_await waitUntil([group] { return !group || group->isSubButtonsShown(); });
    if (ended() || !group || !scene_) {
        co_return;
    }
    blockGUI_.ignoreLayer(button->sceneObject());
    // The button opens the friends pop-up, where the tutorial goes on.
    button->signalOnClick.AddListener(this, [this] { nextStep(); });
    show(Translation::_("Tap this icon to check your friends."), button->sceneObject(), OVER_GROUP);
}

void Tutorial_Friends::show(std::string_view text, SceneObject& target, int additionalDepth) {
    const Vec2 center = getCenterPosition(target);
    Tutorial& overlay = addOverlay(createCircleOverlayStatic(
        *scene_, text, CircleConfig::around(target, BUTTON_RADIUS),
        {.hintPosition = TutorialHintPosition::Center,
         .textBlockDesign = TutorialTextBlockDesign::NoContinueButton,
         .tutorialArrow = TutorialArrowConfig::arrow(center, TutorialArrowConfig::ABOVE,
                                                     ARROW_DISTANCE, ARROW_SIZE),
         .skipButtonPosition = SkipButtonPosition::Left,
         .additionalDepth = additionalDepth}));
    overlay.signalSkipTutorialClick.AddListener(this, [this] { skip(); });
}

void Tutorial_Friends::clearTutorial() {
    // Set before onEnd, since onEndAdditionalAction reads it to tell a hand-over from a real end.
    isCleared_ = true;
    onEnd();
}

void Tutorial_Friends::onEndAdditionalAction() {
    if (!isCleared_) {
        progress().markAsFinished();
    }
    // The exchange empties the member before the call, so the callback runs at most once, for a
    // cleared run as well as a finished one.
    if (const TutorialEndCallback callback = std::exchange(finalCallback_, nullptr)) {
        callback(true);
    }
}

SocialButtonsHolder* Tutorial_Friends::socialButton() const {
    return scene_ ? SocialButtonsHolder::findShown(scene_->sceneObject()) : nullptr;
}
