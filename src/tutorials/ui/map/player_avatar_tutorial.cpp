/*
 * Walks the player through the avatar tour as a chain of short runs that share one saved progress
 * id. nextStep picks the step for that id, and each step raises the id before it lights its
 * control. A run whose control opens another screen stops through clearTutorial and leaves the id;
 * the next startTutorial call, on the scene or in the decor chooser, makes a new run that reads
 * it. Steps that wait check isGoneAway before they light anything, because the screen may have
 * closed meanwhile. A run that ends uncleared marks the tour finished and calls back.
 */
#include "tutorials/ui/map/player_avatar_tutorial.h"

#include "app/loading/episode_downloads.h"
#include "app/prizes/prize_destination.h"
#include "app/scenes/map_scene.h"
#include "app/widgets/gg_button.h"
#include "app/widgets/tab_button.h"
#include "avatar/player_avatar_manager.h"
#include "avatar/ui/avatar_decor_item.h"
#include "avatar/ui/choose_avatar_decor_pop_up.h"
#include "avatar/ui/player_avatar_button.h"
#include "platform/base/main_loop.h"
#include "social/ui/social_buttons_holder.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/ui/overlay/tutorial_parts.h"
#include "world/content/episode_info.h"
#include "world/lines/world_task_controller.h"
#include "world_view/map/episode_tab_switcher.h"
#include "world_view/map/episode_task_pin.h"
#include "world_view/map/task_pins_viewer.h"
#include "world_view/map/world_renderer.h"
#include "world_view/script/tasks_action_viewer.h"

namespace {

constexpr std::int64_t OVERLAY_APPEARANCE_DELAY_MS = 1500;
constexpr float BUTTON_RADIUS = 140;
constexpr float PIN_RADIUS = 160;
constexpr float FREE_DECOR_RADIUS = 200;
constexpr float PAID_DECOR_RADIUS = 220;
constexpr float ARROW_SIZE = 200;
/// Where the speaker stands while the controls at the bottom are lit.
constexpr float LOW_HINT_Y = 10;
/// Windows over the chooser stand this far above it.
constexpr int OVER_POP_UP = 50;

using Arrow = TutorialArrowConfig;
using Design = TutorialTextBlockDesign;

TutorialProgress& progress() {
    return *TutorialManager::Instance().TutorialPlayerAvatar;
}

/// The arrow stands above its target and points down at it.
Arrow arrowAbove(Vec2 target, float distance) {
    return Arrow::arrow(target, Arrow::ABOVE, distance, ARROW_SIZE);
}

// The counter lives in the mutable lambda and drops at each check: with frames = 2 it goes 1, 0,
// -1, so the third check ends the wait.
Task<void> waitFrames(int frames) {
    return waitUntil([frames]() mutable { return --frames < 0; });
}

// False when the avatar's task line, the tutorial episode or one of its downloads is missing, so a
// new tour does not set out towards a task it cannot show.
bool isEpisodeReady() {
    const Ref<WorldTaskController> line = PlayerAvatarManager::avatarTaskController();
    const Ref<EpisodeInfo> episode =
        line ? line->getEpisodeById(Tutorial_PlayerAvatar::TUTORIAL_EPISODE_ID) : nullptr;
    return episode && IEpisodeDownloads::current().isEpisodeDependenciesDownloaded(*episode);
}

void showIconsPanel(GameScene& scene) {
    if (SceneObject* panel = scene.sceneObject().find("iconsPanel")) {
        panel->setActive(true);
    }
}

} // namespace

Tutorial_PlayerAvatar::Tutorial_PlayerAvatar(GameScene& scene, ChooseAvatarDecorPopUp* popUp,
                                             AvatarDecorItem* widget, TutorialEndCallback callback)
    : scene_(&scene), avatarDecorPopUp_(popUp), decorItemWidget_(widget),
      callback_(std::move(callback)) {}

Tutorial_PlayerAvatar::~Tutorial_PlayerAvatar() = default;

ChooseTutorialRunner Tutorial_PlayerAvatar::onBeforeLevel() {
    return {[](int) { return GameScene::activeScene() && canStart(*GameScene::activeScene()); },
            [](GameScene& scene, TutorialEndCallback callback) {
                startTutorial(scene, std::move(callback));
            }};
}

bool Tutorial_PlayerAvatar::canStart(GameScene& scene) {
    if (!PlayerAvatarManager::isFeatureActive() || !dynamic_cast<MapScene*>(&scene)) {
        return false;
    }
    const TutorialProgress& tour = progress();
    // Either a new tour with its episode ready, or one that the avatar button left at step 2. The
    // second case skips the readiness check.
    return (tour.canStart() && !tour.isFinished() && isEpisodeReady()) || canContinueTutorial();
}

bool Tutorial_PlayerAvatar::canContinueTutorial() {
    const TutorialProgress& tour = progress();
    return tour.isActive() && tour.progressId() == AVATAR_BUTTON_STEP;
}

void Tutorial_PlayerAvatar::startTutorial(GameScene& scene, TutorialEndCallback callback) {
    if (!canStart(scene)) {
        if (callback) {
            callback(true);
        }
        return;
    }
    const auto run = makeRef<Tutorial_PlayerAvatar>(scene, nullptr, nullptr, std::move(callback));
    // The scene holds the run for as long as it is open.
    scene.context().registerSubscription({run.get(), [] {}});
    run->nextStep();
}

// This run gets no callback and makes no start check: it goes on from the saved id, which the
// caller must have brought to a chooser step such as 3 or 7, or nextStep would light a control of
// another screen.
void Tutorial_PlayerAvatar::startTutorial(GameScene& scene, ChooseAvatarDecorPopUp& popUp,
                                          AvatarDecorItem& widget) {
    const auto run = makeRef<Tutorial_PlayerAvatar>(scene, &popUp, &widget, nullptr);
    scene.context().registerSubscription({run.get(), [] {}});
    run->nextStep();
}

bool Tutorial_PlayerAvatar::mayRun() {
    const TutorialProgress& tour = progress();
    return !tour.isFinished() && tour.isActive();
}

int Tutorial_PlayerAvatar::progressId() {
    return progress().progressId();
}

void Tutorial_PlayerAvatar::finish() {
    progress().markAsFinished();
}

void Tutorial_PlayerAvatar::nextStep() {
    hideOverlay();
    // Full path of the saved id: 0 to 2 on the map, 2 to 3 at the first pin, 3 to 5 in the
    // chooser, 5 to 7 through the salon tab to the second pin, 7 to 9 in the chooser again. At 9,
    // or on an unexpected id, the default case ends the run.
    switch (progress().progressId()) {
    case 0:
        pointAtSocialButton();
        break;
    case 1:
        pointAtAvatarButton();
        break;
    case AVATAR_BUTTON_STEP:
        pointAtTaskPin(FIRST_TASK_NUMBER, Translation::_("Let’s try something new!"));
        break;
    case FREE_DECOR_STEP:
        pointAtFreeDecor();
        break;
    case 4:
        pointAtBackButton();
        break;
    case FREE_DECOR_BACK_STEP:
        pointAtSalonTab();
        break;
    case 6:
        pointAtTaskPin(SECOND_TASK_NUMBER, Translation::_("Let it be our treat this time!"));
        break;
    case PAID_DECOR_STEP:
        pointAtPaidDecor();
        break;
    case 8:
        pointAtBackButton();
        break;
    default:
        onEnd();
        break;
    }
}

void Tutorial_PlayerAvatar::pointAtSocialButton() {
    // The tour is started and its id raised before the group is looked for, so a missing group
    // ends a started tour and marks it finished.
    progress().markAsStarted();
    progress().setProgressId(1);
    SocialButtonsHolder* holder = socialButton();
    if (!holder) {
        onEnd();
        return;
    }
    if (holder->isSubButtonsShown()) {
        nextStep();
        return;
    }
    SceneObject& group = holder->sceneObject();
    blockGUI_.blockLayer(scene_->sceneObject());
    blockGUI_.ignoreLayer(group);
    holder->signalOnClick.AddListener(this, [this] { nextStep(); });
    SceneObject& button = holder->socialButton().sceneObject();
    show(*scene_, Translation::_("It’s time to spice up the director’s style!"),
         CircleConfig::around(button, BUTTON_RADIUS),
         {.hintPosition = TutorialHintPosition::Center,
          .tutorialArrow = arrowAbove(getCenterPosition(button), 200),
          .skipButtonPosition = SkipButtonPosition::Left});
}

Task<void> Tutorial_PlayerAvatar::pointAtAvatarButton() {
    // From here on canContinueTutorial holds while the tour is active, which lets the avatar's
    // scene pick it up after the click.
    progress().setProgressId(AVATAR_BUTTON_STEP);
    SocialButtonsHolder* holder = socialButton();
    PlayerAvatarButton* avatarButton = holder ? holder->findPlaced<PlayerAvatarButton>() : nullptr;
    if (!avatarButton) {
        onEnd();
        co_return;
    }
    // The whole scene is blocked while the group folds out; the button is let through only once
    // the group is shown.
    blockGUI_.blockLayer(scene_->sceneObject());
    const Weak<SocialButtonsHolder> group = holder;
    co_await waitUntil([group] { return !group || group->isSubButtonsShown(); });
    if (isGoneAway() || !group) {
        co_return;
    }
    SceneObject& button = avatarButton->sceneObject();
    blockGUI_.ignoreLayer(button);
    // The button opens the avatar's scene, where the tour goes on.
    avatarButton->signalOnClick.AddListener(this, [this] { clearTutorial(); });
    show(*scene_, "", CircleConfig::around(button, BUTTON_RADIUS),
         {.hintPosition = TutorialHintPosition::Center,
          .customGirlY = LOW_HINT_Y,
          .tutorialArrow = arrowAbove(getCenterPosition(button), 200),
          .skipButtonPosition = SkipButtonPosition::Left});
}

// Serves both pins: the id goes from 2 to 3 or from 6 to 7. The text is taken by value because the
// coroutine still needs it after its waits, when a caller's temporary would be gone.
Task<void> Tutorial_PlayerAvatar::pointAtTaskPin(int taskNumber, std::string text) {
    progress().setProgressId(progress().progressId() + 1);
    if (progress().progressId() == PAID_DECOR_STEP) {
        // The tab has just switched: its pins are placed in the next frames.
        co_await waitFrames(2);
    }
    if (isGoneAway()) {
        co_return;
    }
    blockGUI_.blockLayer(scene_->sceneObject());
    co_await delayMs(OVERLAY_APPEARANCE_DELAY_MS);
    // The pin is looked up after the delay, so one that appeared or vanished meanwhile is judged
    // as it stands now.
    EpisodeTaskPin* pin = isGoneAway() ? nullptr : taskPin(taskNumber);
    if (!pin) {
        // Scene still there but no pin to light: the tour ends as finished. A run that has gone
        // away just stops.
        if (!isGoneAway()) {
            onEnd();
        }
        co_return;
    }
    SceneObject& pinObject = pin->sceneObject();
    blockGUI_.ignoreLayer(pinObject);
    // The pin's script opens the chooser, whose route hands the tour on.
    pin->signalOnClick.AddListener(this, [this] { clearTutorial(); });
    const Vec2 pinCenter = getCenterPosition(pinObject);
    const Vec2 iconCenter = getCenterPosition(pin->pinIcon());
    // Nine tenths of the way from the pin's centre to its icon's: with centres at y 0 and 100 the
    // circle sits at 90.
    const Vec2 point = pinCenter + (iconCenter - pinCenter) * 0.9f;
    show(*scene_, text, CircleConfig::createCircle(point, PIN_RADIUS),
         {.hintPosition = TutorialHintPosition::Center,
          .customGirlY = (playButtonY(point.y) + pinCenter.y) / 2,
          .tutorialArrow = arrowAbove(point, 200)});
}

Task<bool> Tutorial_PlayerAvatar::holdBackInChooser(int step, std::int64_t delay) {
    // The id goes first because isGoneAway demands the chooser and the widget only for ids 4, 5, 8
    // and 9.
    progress().setProgressId(step);
    if (isGoneAway()) {
        onEnd();
        co_return false;
    }
    blockGUI_.blockLayer(scene_->sceneObject());
    blockGUI_.blockLayer(avatarDecorPopUp_->sceneObject());
    co_await delayMs(delay);
    co_return !isGoneAway();
}

Task<void> Tutorial_PlayerAvatar::pointAtFreeDecor() {
    if (!co_await holdBackInChooser(4, OVERLAY_APPEARANCE_DELAY_MS)) {
        co_return;
    }
    AvatarDecorItem& widget = *decorItemWidget_;
    SceneObject& select = widget.itemSelectButton().sceneObject();
    blockGUI_.ignoreLayer(select);
    widget.onDecorItemSelectClick.AddListener(this, [this](const std::string&) { nextStep(); });
    const Vec2 point = getCenterPosition(select);
    // The speaker stands 65% of the way from the play button to the widget: with y 100 and 500
    // that is 360. Off the map playButtonY returns the select button's y instead.
    const float buttonY = playButtonY(point.y);
    show(*avatarDecorPopUp_, Translation::_("How about this option?"),
         CircleConfig::around(select, FREE_DECOR_RADIUS),
         {.hintPosition = TutorialHintPosition::Center,
          .customGirlY = buttonY + 0.65f * (getCenterPosition(widget.sceneObject()).y - buttonY),
          .tutorialArrow = arrowAbove(point, 250),
          .additionalDepth = OVER_POP_UP});
}

Task<void> Tutorial_PlayerAvatar::pointAtBackButton() {
    // Read before holdBackInChooser raises the id. Id 8 is the last visit, which becomes 9 with no
    // delay, while id 4 becomes 5 and waits 1500 ms.
    const bool isLast = progress().progressId() == 8;
    if (!co_await holdBackInChooser(progress().progressId() + 1,
                                    isLast ? 0 : OVERLAY_APPEARANCE_DELAY_MS)) {
        co_return;
    }
    GGButton& back = avatarDecorPopUp_->backButton();
    blockGUI_.ignoreLayer(back.sceneObject());
    // At the first visit the route, as it keeps the look, starts the tour again on the scene.
    back.signalOnClick().AddListener(this, [this, isLast] {
        // The last press completes the tour; the earlier one only ends this run and leaves id 5
        // for the salon tab.
        if (isLast) {
            onEnd();
        } else {
            clearTutorial();
        }
    });
    show(*avatarDecorPopUp_, "", CircleConfig::around(back.sceneObject(), PIN_RADIUS),
         {.customGirlY = LOW_HINT_Y,
          .tutorialArrow = arrowAbove(getCenterPosition(back.sceneObject()), 300),
          .additionalDepth = OVER_POP_UP});
}

Task<void> Tutorial_PlayerAvatar::pointAtSalonTab() {
    // Raised before any isGoneAway check: at id 5 that check would demand the chooser, which a run
    // on the scene does not have.
    progress().setProgressId(6);
    auto* map = dynamic_cast<MapScene*>(scene_.get());
    if (!map) {
        onEnd();
        co_return;
    }
    const Weak<TasksActionViewer> script = &map->tasksActionViewer();
    // The run before this one lets its controls go in this frame.
    co_await waitFrames(1);
    // The tab is lit only after a task script that is still running has ended.
    co_await waitUntil([script] { return !script || !script->isTaskRunning(); });
    if (isGoneAway()) {
        co_return;
    }
    auto* switcher = scene_->sceneObject().findInChildren<EpisodeMainSceneTabSwitcher>();
    if (!switcher) {
        onEnd();
        co_return;
    }
    TabButton& tab = switcher->getTabButton(EpisodeMainSceneTabType::Salon);
    blockGUI_.blockLayer(scene_->sceneObject());
    blockGUI_.ignoreLayer(tab.sceneObject());
    tab.signalOnClick().AddListener(this, [this](int) {
        // Lifts this step's block before going on; the pin step waits two frames and then sets its
        // own.
        blockGUI_.unblockGUI();
        nextStep();
    });
    show(*scene_, "", CircleConfig::around(tab.sceneObject(), PIN_RADIUS),
         {.customGirlY = LOW_HINT_Y,
          .tutorialArrow = arrowAbove(getCenterPosition(tab.sceneObject()), 300)});
}

Task<void> Tutorial_PlayerAvatar::pointAtPaidDecor() {
    if (!co_await holdBackInChooser(8, OVERLAY_APPEARANCE_DELAY_MS)) {
        co_return;
    }
    AvatarDecorItem& widget = *decorItemWidget_;
    GGButton& buy = widget.itemBuyButton();
    // Within the chooser only the buy button is let through, though the circle and the arrow mark
    // the whole widget.
    blockGUI_.ignoreLayer(buy.sceneObject());
    buy.signalOnClick().AddListener(this, [this] { nextStep(); });
    const Vec2 point = getCenterPosition(widget.sceneObject());
    show(*avatarDecorPopUp_, Translation::_("A special gift for our director!"),
         CircleConfig::around(widget.sceneObject(), PAID_DECOR_RADIUS),
         {.hintPosition = TutorialHintPosition::Center,
          .customGirlY = (playButtonY(point.y) + point.y) / 2,
          .tutorialArrow = arrowAbove(point, 250),
          .additionalDepth = OVER_POP_UP});
}

SocialButtonsHolder* Tutorial_PlayerAvatar::socialButton() const {
    return scene_ ? SocialButtonsHolder::findShown(scene_->sceneObject()) : nullptr;
}

// Null outside the map, for an unknown pin and for one hidden in the scene tree; pointAtTaskPin
// treats the three alike.
EpisodeTaskPin* Tutorial_PlayerAvatar::taskPin(int taskNumber) const {
    auto* map = dynamic_cast<MapScene*>(scene_.get());
    if (!map) {
        return nullptr;
    }
    EpisodeTaskPin* pin = map->worldRenderer().pinsViewer().getEpisodeTaskPin(
        {std::string(TUTORIAL_EPISODE_ID), taskNumber});
    return pin && pin->sceneObject().isActiveInTree() ? pin : nullptr;
}

// The fallback keeps the callers' formulas usable off the map: halfway between point.y and itself
// is point.y.
float Tutorial_PlayerAvatar::playButtonY(float otherwise) const {
    auto* map = dynamic_cast<MapScene*>(scene_.get());
    return map ? getCenterPosition(map->nextLevelButton().sceneObject()).y : otherwise;
}

void Tutorial_PlayerAvatar::show(ISceneLayer& layer, std::string_view text,
                                 const CircleConfig& circle, TutorialConfig config) {
    config.textBlockDesign = Design::NoContinueButton;
    Tutorial& overlay = addOverlay(createCircleOverlayStatic(layer, text, circle, config));
    overlay.signalSkipTutorialClick.AddListener(this, [this] { skip(); });
    // A step without words lets the arrow speak alone.
    overlay.content().girl().sceneObject().setActive(!text.empty());
}

void Tutorial_PlayerAvatar::clearTutorial() {
    isCleared_ = true;
    onEnd();
}

bool Tutorial_PlayerAvatar::isGoneAway() const {
    if (ended() || !scene_ || !scene_->isActiveScene()) {
        return true;
    }
    // These are the ids during the chooser steps, already raised: 4 and 5 for the free variant and
    // its back button, 8 and 9 for the paid one.
    const bool inPopUp = progress().progressId() == 4 || progress().progressId() == 5 ||
                         progress().progressId() == 8 || progress().progressId() == 9;
    return inPopUp && (!avatarDecorPopUp_ || avatarDecorPopUp_->hideStarted() || !decorItemWidget_);
}

void Tutorial_PlayerAvatar::onEndAdditionalAction() {
    // A cleared run leaves the tour unfinished and its callback uncalled.
    if (isCleared_) {
        return;
    }
    if (scene_) {
        showIconsPanel(*scene_);
    }
    progress().markAsFinished();
    if (const TutorialEndCallback callback = std::exchange(callback_, nullptr)) {
        callback(true);
    }
}
