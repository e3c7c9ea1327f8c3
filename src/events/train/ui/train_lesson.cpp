/*
 * Leads the player through a first delivery in two halves, each run by its own object: one on the
 * board, which points at the train's button, and one in the pop-up. The saved progress links them:
 * it becomes 1 when that button is pointed at, and 2 when the pop-up points at its first control.
 * Inside the pop-up, tutorialStatus_ holds the step, and showNextStep goes from loading to sending
 * to the timer. After each wait the coroutines test ended() and the widgets again before they go
 * on.
 */
#include "events/train/ui/train_lesson.h"

#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board_scene/merge_level_scene.h"
#include "board_scene/tasks/tasks_view.h"
#include "economy/experience/experience_manager.h"
#include "events/train/train_shipments_manager.h"
#include "events/train/ui/train_shipment_widget.h"
#include "events/train/ui/train_tasks_pop_up.h"
#include "platform/base/main_loop.h"
#include "tutorials/tutorial_manager.h"

namespace {

constexpr float SPOTLIGHT_RADIUS = 220;
constexpr float ARROW_SIZE = 170;
constexpr float ARROW_DISTANCE = 130;

bool boardHoldsOrderedItem(MergeGameRunner& gameRunner) {
    const MergeRules& rules = gameRunner.mergeRules();
    for (const TrainTrack& track : TrainShipmentsManager::trainShipments().trainTracks) {
        for (const MergeItemQuantity& car : track.requiredItems) {
            if (car.amount < 1) {
                continue;
            }
            // Items in blocked cells do not count. One usable match is enough: with it
            // ItemFreightCar shows the load button that the pop-up half points at.
            const auto cells = gameRunner.mergeMechanics().findCells([&](const MergeCell& cell) {
                return !rules.isBlockedContent(cell) &&
                       cell.item()->serializeId() == car.mergeItemSerializationId;
            });
            if (!cells.empty()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

MergeTutorial_Train::MergeTutorial_Train(MergeGameRunner& gameRunner,
                                         Ref<TutorialProgress> tutorial)
    : MergeLevelTutorial(gameRunner, std::move(tutorial)) {}

// The load button is looked up once, here, so the trailers have to be in place already; it is null
// when none of them can be loaded.
MergeTutorial_Train::MergeTutorial_Train(MergeLevelScene& scene, TrainTasksPopUp& popUp,
                                         TrainTrackWidget& trackWidget, CallbackVoid onEndCallback)
    : MergeLevelTutorial(*scene.manager(), TutorialManager::Instance().TutorialTrainShipments),
      trainTasksPopUp_(&popUp), trackWidget_(&trackWidget),
      collectItemButton_(trackWidget.getCollectItemButtonForTutorial()),
      sendTrainButton_(&trackWidget.sendButton()), onEndCallback_(std::move(onEndCallback)),
      isPopUpHalf_(true) {}

bool MergeTutorial_Train::canStartOnBoard(MergeGameRunner& gameRunner) {
    TutorialProgress& tutorial = *TutorialManager::Instance().TutorialTrainShipments;
    TrainShipmentsManager& trains = TrainShipmentsManager::Instance();
    // Progress 1 means that the board half has been shown, and the rest belongs to the pop-up.
    if (!tutorial.canStart() || tutorial.progressId() >= 1 ||
        !TrainShipmentsManager::isFeatureEnabled() || !gameRunner.features().trainFeature ||
        LevelManager::currentLevel() < trains.getMinRequiredPlayerLevel() ||
        TrainShipmentsManager::trainShipments().trainTracks.empty()) {
        return false;
    }
    // This check also writes: without an active tutorial track the lesson is marked as finished,
    // so that it is not tried again.
    if (!trains.isTutorialTrackActive()) {
        tutorial.markAsFinished();
        return false;
    }
    return boardHoldsOrderedItem(gameRunner);
}

bool MergeTutorial_Train::takesSlot() const {
    // The pop-up half runs in the slot that the board half has kept.
    return !isPopUpHalf_;
}

void MergeTutorial_Train::onStart() {
    disablePanelButtons();
    if (!isPopUpHalf_) {
        showTrainShipmentsButtonTutorial();
    } else if (progress().progressId() == 1 && collectItemButton_) {
        // Closed halfway, as by the back key, the pop-up leaves the board free.
        trainTasksPopUp_->signalOnHide.AddListener(this, [this] { passed(); });
        showCollectItemTutorial();
    } else if (progress().progressId() >= 2) {
        // Progress 2 is saved once the pop-up has pointed at a control, so a lesson broken off
        // after that is closed, not replayed.
        passed();
    }
}

// On the board

Task<void> MergeTutorial_Train::showTrainShipmentsButtonTutorial() {
    const Ref<MergeTutorial_Train> self(this);
    TasksView& tasksView = scene().tasksView();
    // Scrolling is held during this half; the failure branch, the button and the skip handler each
    // turn it on again.
    tasksView.setTasksViewScrollEnable(false);
    blockScene();
    co_await tasksView.scrollToTrainWidget();
    // The tutorial may have ended during the scroll, and the cast gives null when the train widget
    // is absent or of another type.
    auto* widget = ended() ? nullptr : dynamic_cast<TrainShipmentWidget*>(tasksView.trainWidget());
    if (!widget) {
        tasksView.setTasksViewScrollEnable(true);
        co_return endTutorial();
    }
    GGButton& button = widget->trainTasksButton();
    blockSceneExcept(button.sceneObject());
    allowOnlyCells({});
    // Saved before the tap, because the pop-up half begins its lesson only at exactly 1.
    progress().setProgressId(1);
    tutorialStatus_.moveToStep(TutorialSteps::TrainButton);
    // The handler sets handedOver_ before endTutorial, because actionsOnEnd reads it to leave the
    // progress open.
    onClick(button, [this, view = Weak<TasksView>(&tasksView)] {
        // The pop-up that the button opens goes on with the lesson.
        handedOver_ = true;
        if (view) {
            view->setTasksViewScrollEnable(true);
        }
        endTutorial();
    });
    const Vec2 center = getCenterPosition(button.sceneObject());
    showCircleOverlay(Translation::_("Tap here to see what you need to send the truck."),
                      circleAt(center, 1.5f), getTutorialConfig(center))
        .signalSkipTutorialClick.AddListener(this, [this, view = Weak<TasksView>(&tasksView)] {
            if (view) {
                view->setTasksViewScrollEnable(true);
            }
            passed();
        });
}

// In the pop-up

void MergeTutorial_Train::blockAllBut(SceneObject* control) {
    // Blocks the scene and the whole pop-up, then frees the one control. With null nothing is
    // freed, as while the strip is being centred or the timer step waits.
    blockScene();
    if (trainTasksPopUp_) {
        blockGUI_.blockLayer(trainTasksPopUp_->sceneObject());
    }
    if (control) {
        blockGUI_.ignoreLayer(*control);
    }
}

Task<void> MergeTutorial_Train::showCollectItemTutorial() {
    const Ref<MergeTutorial_Train> self(this);
    blockAllBut(nullptr);
    // The locked reference holds the button during the wait. The members are tested again
    // afterwards, as the pop-up may have been closed.
    co_await trackWidget_->centerOnButtonForTutorial(collectItemButton_.lock());
    if (ended() || !collectItemButton_ || !trainTasksPopUp_) {
        co_return passed();
    }
    pointAt(*collectItemButton_, TutorialSteps::CollectItem,
            Translation::_("Tap here to load up the truck with items."));
}

void MergeTutorial_Train::pointAt(GGButton& button, TutorialSteps step, std::string_view text) {
    blockAllBut(&button.sceneObject());
    // The step comes before the overlay, since getTutorialConfig reads it to choose the arrow and
    // the Continue button. Both controls save the same progress of 2, so the call for the send
    // button does not move it on.
    tutorialStatus_.moveToStep(step);
    progress().setProgressId(2);
    onClick(button, [this] { showNextStep(); });
    showInPopUp(button.sceneObject(), text);
}

// Needs a live pop-up, which the callers test first. The overlay is returned so that the timer
// step can add its Continue handler.
Tutorial& MergeTutorial_Train::showInPopUp(SceneObject& target, std::string_view text) {
    Tutorial& overlay = addOverlay(createCircleOverlayStatic(
        *trainTasksPopUp_, text, CircleConfig::around(target, SPOTLIGHT_RADIUS),
        getTutorialConfig(getCenterPosition(target))));
    overlay.signalSkipTutorialClick.AddListener(this, [this] { passed(); });
    return overlay;
}

void MergeTutorial_Train::showSendTrainTutorial() {
    if (!sendTrainButton_ || !trainTasksPopUp_) {
        return passed();
    }
    pointAt(*sendTrainButton_, TutorialSteps::SendTrain,
            Translation::_("Load up all the items to ship a truck out!"));
}

Task<void> MergeTutorial_Train::showTimerTutorial() {
    const Ref<MergeTutorial_Train> self(this);
    blockAllBut(nullptr);
    tutorialStatus_.moveToStep(TutorialSteps::ShowTimer);
    // Looks once a frame until the track's animation is over, so that the spotlight is not placed
    // while things still move. The end of the lesson or of the widget also stops the wait.
    while (!ended() && trackWidget_ && trackWidget_->isAnimationRunning()) {
        co_await nextFrame();
    }
    if (ended() || !trackWidget_ || !trainTasksPopUp_) {
        co_return passed();
    }
    blockGUI_.blockLayer(trackWidget_->sceneObject());
    showInPopUp(trackWidget_->timerLabel(),
                Translation::_("Once the truck returns, you'll receive your prizes!"))
        .signalContinueTutorialClick.AddListener(this, [this] { showNextStep(); });
}

void MergeTutorial_Train::showNextStep() {
    switch (static_cast<TutorialSteps>(tutorialStatus_.getStep())) {
    case TutorialSteps::CollectItem:
        // The old overlay and blocks go first, because the next step sets up its own.
        unblockGUI();
        showSendTrainTutorial();
        if (trackWidget_) {
            trackWidget_->refreshSendTrainButton(true, true);
        }
        break;
    case TutorialSteps::SendTrain:
        unblockGUI();
        showTimerTutorial();
        break;
    default:
        unblockGUI();
        passed();
        break;
    }
}

void MergeTutorial_Train::unblockGUI() {
    hideOverlay();
    blockGUI_.unblockGUI();
}

void MergeTutorial_Train::actionsOnEnd() {
    // Runs on a hand-over too, so that the board's overlay and blocks do not outlast this half.
    unblockGUI();
    if (handedOver_) {
        return; // The tutorial stays at its step, and keeps its slot, for the pop-up.
    }
    progress().markAsFinished();
    if (onEndCallback_) {
        // The member is emptied before the call, so a callback that leads back here does not run a
        // second time.
        std::exchange(onEndCallback_, {})();
    }
}

TutorialConfig MergeTutorial_Train::getTutorialConfig(Vec2 centerPosition) const {
    const int step = tutorialStatus_.getStep();
    TutorialConfig config{.textBlockDesign = step == TutorialSteps::ShowTimer
                                                 ? TutorialTextBlockDesign::WithContinueButton
                                                 : TutorialTextBlockDesign::NoContinueButton,
                          .tutorialArrow = getArrowConfig(step, centerPosition),
                          .showSkip = true};
    // On the board the hint goes to the centre and customGirlY is cleared. In the pop-up
    // customGirlY is the pop-up's world y less 400: 600 for a pop-up at 1000. If the pop-up is
    // gone, the default stays.
    if (step == TutorialSteps::TrainButton) {
        config.customGirlY.reset();
        config.hintPosition = TutorialHintPosition::Center;
    } else if (trainTasksPopUp_) {
        config.customGirlY = trainTasksPopUp_->sceneObject().worldPosition().y - 400;
    }
    return config;
}

TutorialArrowConfig MergeTutorial_Train::getArrowConfig(int step, Vec2 centerPosition) const {
    if (step == TutorialSteps::CollectItem) {
        return TutorialArrowConfig::tappingHand(centerPosition, 0);
    }
    return TutorialArrowConfig::arrow(centerPosition, TutorialArrowConfig::BELOW, ARROW_DISTANCE,
                                      ARROW_SIZE);
}
