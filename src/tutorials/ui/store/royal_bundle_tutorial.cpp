/*
 * Runs the bundle lesson as a chain of stages, each its own object that shows a spotlight over a
 * pop-up and leaves only its buttons free. The stage number lives in the shared TutorialProgress:
 * startInStore is meant for stage 0, and continueInChooser picks stage 1, 2 or 3 by it. start()
 * raises the number as soon as a stage is shown, so a stage's end only has to call
 * continueInChooser again to get the next one. Skipping a stage that allows it, or ending the
 * last, marks the whole lesson finished.
 */
#include "tutorials/ui/store/royal_bundle_tutorial.h"

#include "app/scenes/game_scene.h"
#include "app/scenes/pop_up.h"
#include "app/widgets/gg_button.h"
#include "core/text/translation.h"
#include "popups/store/build_bundle/build_bundle_manager.h"
#include "popups/store/ui/build_bundle/build_bundle_pop_ups.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/ui/overlay/tutorial.h"

namespace {

using Design = TutorialTextBlockDesign;

/// The lesson has begun in the store and has not been finished.
bool runsInChooser() {
    const TutorialProgress& tutorial = *TutorialManager::Instance().TutorialRoyalBundle;
    return tutorial.isActive() && !tutorial.isFinished();
}

} // namespace

TutorialProgress& MergeTutorial_RoyalBundle::progress() {
    return *TutorialManager::Instance().TutorialRoyalBundle;
}

// False once start() has shown the store's stage, as that moves progressId from 0 to 1, even if
// the player leaves without tapping the button.
bool MergeTutorial_RoyalBundle::isDueInStore(MergeSceneType sceneType) {
    return sceneType == MergeSceneType::Default && BuildBundleManager::isFeatureActive() &&
           !progress().isFinished() && progress().progressId() == 0;
}

// Does not check isDueInStore itself, and start() takes the stage from progressId, not from the
// Stage passed in: a call at 1 would count as the chooser's first stage. The same callback serves
// the tap and the skip, so the store carries on either way.
void MergeTutorial_RoyalBundle::startInStore(PopUp& store, GGButton& chooseButton,
                                             CallbackVoid onStageEnd) {
    makeRef<MergeTutorial_RoyalBundle>(
        store, Stage{.text = Translation::_("There seems to be something interesting here!"),
                     .buttons = {&chooseButton},
                     .focus = &chooseButton.sceneObject(),
                     .hand = &chooseButton.sceneObject(),
                     .radius = 220,
                     .girlY = 0.5f,
                     .allowSkip = true,
                     .onStageEnd = onStageEnd,
                     .onSkip = onStageEnd})
        ->start();
}

void MergeTutorial_RoyalBundle::continueInChooser(ChooseBundleChestsPopUp& chooser) {
    // Checked again at every step, as the chooser may have begun closing since the last one; the
    // empty check also guards the front() calls below.
    if (!runsInChooser() || chooser.hideStarted() || chooser.chestVariants().empty()) {
        return;
    }
    // The end callbacks of stages 1 and 2 come back here, where progressId already names the next
    // stage; the Ref keeps the chooser alive until then.
    const Ref<ChooseBundleChestsPopUp> popUp(&chooser);
    const auto again = [popUp] { continueInChooser(*popUp); };
    SceneObject& buy = chooser.buyButton().sceneObject();
    switch (progress().progressId()) {
    case 1:
        makeRef<MergeTutorial_RoyalBundle>(
            chooser, Stage{.text = Translation::_("Let's choose this chest."),
                           .buttons = {&chooser.chestVariants().front()->slotButton()},
                           .focus = &buy,
                           .hand = &chooser.chestVariants().front()->sceneObject(),
                           .radius = 640,
                           .girlY = -0.75f,
                           .allowSkip = true,
                           .onStageEnd =
                               [popUp, again] {
                                   // The second slot, index 1, is selected before stage 2 is
                                   // built, so that stage gathers its active variants after the
                                   // change.
                                   popUp->selectBenefitSlot(1);
                                   again();
                               },
                           .onSkip = [] {}})
            ->start();
        break;
    case 2: {
        std::vector<GGButton*> variants;
        for (BuildBundleChestSlot* variant : chooser.chestVariants()) {
            if (variant->sceneObject().isActive()) {
                variants.push_back(&variant->slotButton());
            }
        }
        makeRef<MergeTutorial_RoyalBundle>(
            chooser, Stage{.text = Translation::_("Now choose the one you like."),
                           .buttons = variants,
                           .focus = &buy,
                           .radius = 800,
                           .girlY = -0.75f,
                           .allowSkip = true,
                           .onStageEnd = again})
            ->start();
        break;
    }
    // No skip and no onStageEnd here: the buy button and the continue button both lead to
    // endTutorial.
    case LAST_STAGE:
        makeRef<MergeTutorial_RoyalBundle>(
            chooser, Stage{.text = Translation::_("Wow! We've put together a great set!"),
                           .buttons = {&chooser.buyButton()},
                           .focus = &chooser.sceneObject(),
                           .radius = 640,
                           .girlY = -0.74f})
            ->start();
        break;
    default:
        break;
    }
}

MergeTutorial_RoyalBundle::MergeTutorial_RoyalBundle(PopUp& popUp, Stage stage)
    : popUp_(&popUp), stage_(std::move(stage)) {}

void MergeTutorial_RoyalBundle::start() {
    const int stage = progress().progressId();
    // Past stage 3, or when the pop-up is gone, nothing is shown and neither callback runs.
    if (stage > LAST_STAGE || !popUp_) {
        return;
    }
    if (stage == 0) {
        progress().markAsStarted();
    }
    isLastStage_ = stage == LAST_STAGE;
    // The reference from makeRef goes at the end of the caller's statement, so this one keeps the
    // stage alive until onEndAdditionalAction clears it.
    self_ = this;
    PopUp& popUp = *popUp_;
    blockGUI_.blockLayer(popUp.sceneObject());
    if (GameScene* scene = popUp.parentScene()) {
        blockGUI_.blockLayer(scene->sceneObject());
    }
    for (GGButton* button : stage_.buttons) {
        blockGUI_.ignoreLayer(button->sceneObject());
        button->signalOnClick().AddListener(this, [this] {
            if (isLastStage_) {
                endTutorial();
            } else {
                onTutorialStageButtonClick();
            }
        });
    }
    popUp.setHideOnBlackOverlayClick(false);

    TutorialConfig config{.hintPosition = TutorialHintPosition::Center,
                          .customGirlY = screenHeightAt(stage_.girlY),
                          .textBlockDesign = isLastStage_ ? Design::WithContinueButton
                                                          : Design::NoContinueButtonRight,
                          .showSkip = stage_.allowSkip};
    if (stage_.hand) {
        config.tutorialArrow =
            TutorialArrowConfig{.type = TutorialArrowType::Hand,
                                .arrowAngle = -90,
                                .arrowSize = TutorialArrowConfig::USUAL_SIZE,
                                .arrowPosition = getCenterPosition(*stage_.hand)};
    }
    const Vec2 center = getCenterPosition(*stage_.focus) + Vec2{3, 3};
    Tutorial& overlay = addOverlay(createCircleOverlayStatic(
        popUp, stage_.text, CircleConfig::createCircle(center, stage_.radius), config));
    overlay.signalSkipTutorialClick.AddListener(this, [this] {
        endTutorial();
        if (stage_.onSkip) {
            stage_.onSkip();
        }
    });
    if (isLastStage_) {
        overlay.signalContinueTutorialClick.AddListener(this, [this] { endTutorial(); });
    }
    // Counts the stage as shown, not as passed: stage 1 leaves 2 behind, and stage 3 leaves 4, for
    // which continueInChooser does nothing.
    progress().setProgressId(stage + 1);
}

void MergeTutorial_RoyalBundle::onTutorialStageButtonClick() {
    // Copied before onEnd, since ending the stage clears self_, which can destroy this object and
    // stage_ with it.
    const CallbackVoid stageEnd = stage_.onStageEnd;
    onEnd();
    if (stageEnd) {
        stageEnd();
    }
}

void MergeTutorial_RoyalBundle::endTutorial() {
    onEnd();
    if (!progress().isFinished()) {
        progress().markAsFinished();
    }
}
