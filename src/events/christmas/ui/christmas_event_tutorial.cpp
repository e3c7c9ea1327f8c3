/*
 * Leads the player through three steps over the event's pop-up: the list of items, the currency
 * and the first offer. The stored progress id names the step to show next; each step writes the
 * following number before it shows itself, and nextStep reads it back. Skipping, hiding the pop-up
 * and clicking to buy all lead to end, which undoes the blocking and marks the lesson finished.
 */
#include "events/christmas/ui/christmas_event_tutorial.h"

#include "app/scenes/map_scene.h"
#include "core/text/translation.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/christmas/ui/christmas_event_pop_up.h"
#include "tutorials/tutorial_manager.h"

namespace {

using Design = TutorialTextBlockDesign;

} // namespace

TutorialProgress& Tutorial_ChristmasEvent::progress() {
    return *TutorialManager::Instance().TutorialChristmasEvent;
}

bool Tutorial_ChristmasEvent::canStart(GameScene& scene) {
    if (MapScene::active() != &scene || !ChristmasEventManager::hasInstance()) {
        return false;
    }
    const ChristmasEventManager& event = ChristmasEventManager::Instance();
    return event.isEventActive() && event.isInitialRewardObtained() && progress().canStart();
}

void Tutorial_ChristmasEvent::startTutorial(GameScene& scene, ChristmasEventPopUp& eventPopup) {
    const auto run = makeRef<Tutorial_ChristmasEvent>(scene, eventPopup);
    run->self_ = run;
    // A pop-up closed by the back key ends the lesson with it, and frees the lessons' slot.
    eventPopup.signalOnHide.AddListener(run.get(), [run] { run->end(); });
    progress().markAsStarted();
    // Has to be reset before nextStep reads it: a 2 left from an earlier run would start the
    // lesson at the offer.
    progress().setProgressId(0);
    run->nextStep();
}

Tutorial_ChristmasEvent::Tutorial_ChristmasEvent(GameScene& scene, ChristmasEventPopUp& eventPopup)
    : scene_(&scene), eventPopup_(&eventPopup) {}

void Tutorial_ChristmasEvent::nextStep() {
    // Lifted before the checks, so that leaving early does not keep the interface blocked. Each
    // step sets its own block again.
    blockGUI_.unblockGUI();
    if (!eventPopup_ || !scene_ || eventPopup_->hideStarted()) {
        return end();
    }
    // Step 0 stores 1, step 1 stores 2 and step 2 stores 3, so one more call after the offer falls
    // to the default and ends the lesson.
    switch (progress().progressId()) {
    case 0:
        return showItemSection();
    case 1:
        return showCurrencyLabel();
    case 2:
        return showFirstOffer();
    default:
        return end();
    }
}

// Blocks both the pop-up and the scene under it, then exempts the target. With null nothing is
// exempted, as in the first two steps, which go on by the overlay's continue button.
void Tutorial_ChristmasEvent::holdBackAllBut(SceneObject* target) {
    blockGUI_ = BlockGUI();
    blockGUI_.blockLayer(eventPopup_->sceneObject());
    blockGUI_.blockLayer(scene_->sceneObject());
    if (target) {
        blockGUI_.ignoreLayer(*target);
    }
}

void Tutorial_ChristmasEvent::showStep(std::string_view text, SceneObject& target, float radius,
                                       TutorialConfig config) {
    config.skipButtonPosition = SkipButtonPosition::Right;
    Tutorial& window = addOverlay(createCircleOverlayStatic(
        *eventPopup_, text, CircleConfig::around(target, radius), config));
    // Skipping ends the lesson from whichever step is shown. The last step has no continue button,
    // so there the buy click ends it instead.
    window.signalSkipTutorialClick.AddListener(this, [this] { end(); });
    window.signalContinueTutorialClick.AddListener(this, [this] { nextStep(); });
}

void Tutorial_ChristmasEvent::showItemSection() {
    progress().setProgressId(1);
    holdBackAllBut(nullptr);
    showStep(Translation::_("Happy Holidays! Lets get Christmas clothes for your avatar!"),
             eventPopup_->itemsScroll(), 450,
             {.hintPosition = TutorialHintPosition::UpperEdge,
              .customGirlY = std::nullopt,
              .textBlockDesign = Design::WithContinueButton});
}

void Tutorial_ChristmasEvent::showCurrencyLabel() {
    progress().setProgressId(2);
    holdBackAllBut(nullptr);
    showStep(Translation::_("You can earn currency by using the holiday sleigh."),
             eventPopup_->currencyLabelObject(), 200,
             {.hintPosition = TutorialHintPosition::Center,
              .customGirlY = std::nullopt,
              .textBlockDesign = Design::WithContinueButton});
}

void Tutorial_ChristmasEvent::showFirstOffer() {
    progress().setProgressId(3);
    ChristmasEventPopUp& popUp = *eventPopup_;
    SceneObject& offer = popUp.firstOffer();
    holdBackAllBut(&offer);
    // Scrolling is held still while the circle is around the card; clear turns it on again.
    popUp.itemsScroll().setDragEnabled(false);
    for (const Ref<ChristmasShopItem>& card : popUp.clothesSection().currentItems()) {
        // The pop-up gives the first offer only as a scene object, so its card is found by
        // comparing addresses. The lesson ends on the click itself, without asking whether the
        // purchase succeeded.
        if (&card->sceneObject() == &offer) {
            card->onBuyButtonClick.AddListener(this,
                                               [this](const Ref<ChristmasOfferItem>&) { end(); });
        }
    }
    showStep(Translation::_("Let's buy your first clothes."), offer, 200,
             {.hintPosition = TutorialHintPosition::Center,
              .customGirlY = std::nullopt,
              .textBlockDesign = Design::NoContinueButton});
}

// Fits an ending at any step: dragging is turned on even if the last step never turned it off, and
// a pop-up that is gone is passed over.
void Tutorial_ChristmasEvent::clear() {
    hideOverlay();
    if (eventPopup_) {
        eventPopup_->itemsScroll().setDragEnabled(true);
    }
    blockGUI_.unblockGUI();
}

void Tutorial_ChristmasEvent::end() {
    // Several signals can lead here for one lesson, such as a skip and then the pop-up's hiding,
    // so a call after the end does nothing.
    if (ended()) {
        return;
    }
    clear();
    // A skipped or interrupted lesson counts as finished too, not only one followed to the buy
    // click.
    if (!progress().isFinished()) {
        progress().markAsFinished();
    }
    onEnd();
}
