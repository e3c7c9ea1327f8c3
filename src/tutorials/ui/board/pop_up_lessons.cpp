/*
 * Runs the inventory and shop lessons, which begin on the board and go on inside a pop-up. The
 * board stage sets a step in the shared TutorialProgress and points at the button that leads to
 * the pop-up. The matching continueIn then receives that pop-up and starts a second lesson object,
 * but only if the step shows that the board stage was reached. That step is what links the two
 * stages, so it has to be set before the button can be pressed.
 */
#include "tutorials/ui/board/pop_up_lessons.h"

#include "board/game/merge_game_runner.h"
#include "board/game/merge_input_handler.h"
#include "board/offers/merge_demand_manager.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board_scene/inventory/inventory_pop_up.h"
#include "board_scene/merge_level_scene.h"
#include "board_scene/scene_buttons.h"
#include "board_scene/top_panel.h"
#include "popups/store/ui/flash_offer_section.h"
#include "popups/store/ui/game_store_button.h"
#include "popups/store/ui/game_store_pop_up.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/ui/board/merge_tutorials_logic.h"

#include <algorithm>

namespace {

// The steps of the shop tutorial.
constexpr int GOING_TO_STORE = 1;
// Set by FlashSaleStep once a free item is really on offer. Its actionsOnEnd reads the step to
// tell a finished lesson from one to be cancelled.
constexpr int TAKING_FREE_ITEM = 2;

/// The item nearest to the inventory's corner that may go in.
std::optional<Point> findItemToStore(const MergeGameRunner& gameRunner) {
    const auto cells = gameRunner.mergeMechanics().findCells([&](const MergeCell& cell) {
        return !gameRunner.mergeRules().isBlockedContent(cell) &&
               MergeRules::canPutToInventory(cell);
    });
    // std::ranges::min needs at least one element, so an empty result has to leave here.
    if (cells.empty()) {
        return std::nullopt;
    }
    // Distance is measured from cell (0, 0): (1, 2) gives about 2.24 and (0, 3) gives 3, so (1, 2)
    // is chosen. On a tie the first cell found wins.
    const auto fromCorner = [](const MergeCell* cell) {
        return cell->coordinates.vector2().length();
    };
    return std::ranges::min(cells, {}, fromCorner)->coordinates;
}

/// The inventory lesson's last step: taking the item back.
class TakingBackStep final : public MergeLevelTutorial {
public:
    TakingBackStep(MergeGameRunner& gameRunner, Ref<TutorialProgress> tutorial,
                   InventoryPopUp& popUp)
        : MergeLevelTutorial(gameRunner, std::move(tutorial)), popUp_(&popUp) {}

private:
    bool takesSlot() const override { return false; }

    void onStart() override {
        // The lesson points at the first slot, so the pop-up must have at least one cell when it
        // starts.
        GGButton& slot = popUp_->cells().front()->slotButton();
        blockGUI_.blockLayer(popUp_->sceneObject());
        blockSceneExcept(slot.sceneObject());
        // The click only releases the screen. The lesson is passed when the pop-up hides, which
        // the listener below waits for.
        onClick(slot, [this] { releaseScreen(); });
        popUp_->signalOnHide.AddListener(this, [this] { passed(); });

        addOverlay(createCircleOverlayStatic(
            *popUp_, Translation::_("Tap the item to return it to the board."),
            circleAround(slot.sceneObject(), 1.5f),
            {.customGirlY = screenHeightAt(0.4f),
             .textBlockDesign = Design::NoContinueButtonRight,
             .tutorialArrow = Arrow::tappingHand(getCenterPosition(slot.sceneObject())),
             .showSkip = false}));
    }

    Weak<InventoryPopUp> popUp_;
};

/// The shop lesson's second stage: the flash sale's first item, for nothing.
class FlashSaleStep final : public MergeLevelTutorial {
public:
    FlashSaleStep(MergeGameRunner& gameRunner, Ref<TutorialProgress> tutorial,
                  GameStorePopUp& store)
        : MergeLevelTutorial(gameRunner, std::move(tutorial)), store_(&store) {}

private:
    static constexpr float SPOTLIGHT_RADIUS = 220;

    bool takesSlot() const override { return false; }

    // With the store's controls its scrolling is off too, and comes back however the lesson ends.
    void onStart() override {
        blockScene();
        blockGUI_.blockLayer(store_->sceneObject());
        // Closing the store ends the lesson at any stage, and offerFreeItem notices it through
        // ended() after its wait.
        store_->signalOnHide.AddListener(this, [this] { endTutorial(); });
        offerFreeItem();
    }

    Task<void> offerFreeItem() {
        // A reference to the section's own list, not a copy, so the checks below see its state
        // after generateTutorialOffer. It must not be read once the store is gone, hence the
        // return right after the scroll.
        const std::vector<Ref<FlashSaleItem>>& items = store_->flashSaleSection().items();
        if (!items.empty()) {
            co_await store_->scrollToSection(StoreSection::FlashSale);
            if (ended() || !store_) {
                co_return;
            }
            MergeDemandManager::Instance().generateTutorialOffer();
        }
        // An empty list skips the scroll and ends here, and the test order keeps front() from
        // being called on it. An offer that is not free ends the lesson too.
        if (items.empty() ||
            items.front()->activeItem().currency != MergeOfferItem::Currency::Free) {
            endTutorial();
            co_return;
        }
        // Set only now, so that an end during the scroll, or for want of a free item, still counts
        // as not done.
        progress().setProgressId(TAKING_FREE_ITEM);
        pointAt(*items.front());
    }

    void pointAt(const FlashSaleItem& item) {
        blockGUI_.ignoreLayer(item.purchaseButtonFree().sceneObject());
        item.purchaseButtonFree().widget().setKeepsDrag(true);
        onClick(item.purchaseButtonFree(), [this] { endTutorial(); });

        // The item's height picks the girl's: with center.y at 100 she is placed at
        // screenHeightAt(0.5f), with 300 at screenHeightAt(-0.2f).
        const Vec2 center = getCenterPosition(item.sceneObject());
        addOverlay(createCircleOverlayStatic(
                       *store_, Translation::_("You can now get a FREE item in the Flash Sales"),
                       CircleConfig::around(item.sceneObject(), SPOTLIGHT_RADIUS),
                       {.customGirlY = screenHeightAt(center.y <= 150 ? 0.5f : -0.2f),
                        .textBlockDesign = Design::NoContinueButtonRight,
                        .tutorialArrow = Arrow::arrow(center, Arrow::BELOW, 270)}))
            .signalSkipTutorialClick.AddListener(this, [this] { decline(); });
    }

    void decline() {
        // Ends before hiding, so the store's hide signal finds the lesson already over. The skip
        // button appears only after TAKING_FREE_ITEM is set, so declining marks the tutorial as
        // finished.
        endTutorial();
        store_->hideInitiated();
        MergeDemandManager::Instance().flashSaleController()->generateOffer(true);
    }

    void actionsOnEnd() override {
        // A store closed while still scrolling leaves step 1, and the start is cancelled; closed
        // after the item was pointed out, it leaves step 2, and the tutorial is finished.
        if (progress().progressId() == TAKING_FREE_ITEM) {
            progress().markAsFinished();
        } else {
            progress().cancelStart();
        }
    }

    Weak<GameStorePopUp> store_;
};

} // namespace

void MergeTutorial_Inventory::onStart() {
    blockSceneExceptBoard();
    disablePanelButtons();
    gameRunner().inputHandler().allowSpecialDrop = true;
    // Both subscriptions below act only in this step, so it is set before they are made.
    progress().setProgressId(STORING);

    // The item may also be used up where it stands, and then another is asked for.
    logic().signalOnMoveEnd.subscribe(context_, [this] {
        // Once askToOpen has moved on to TAKING_BACK, further moves must not bring the dragging
        // hint back.
        if (!ended() && progress().progressId() == STORING) {
            askToStore();
        }
    });
    const auto onStored = [this](const MergeContents& items) {
        if (!items.empty() && progress().progressId() == STORING) {
            askToOpen();
        }
    };
    // Without SKIP_INITIAL an inventory that already holds something would report itself on
    // subscribing, and the lesson would jump to askToOpen before any item was dragged.
    mechanics().inventoryController().itemsInInventory().subscribe(context_, onStored,
                                                                   SKIP_INITIAL);
    askToStore();
}

void MergeTutorial_Inventory::askToStore() {
    const std::optional<Point> cell = findItemToStore(gameRunner());
    if (!cell) {
        endTutorial();
        return;
    }
    // Stores the new cell and compares the old one in a single step. If (2, 3) is found again the
    // overlay stays as it is; if (4, 1) is found instead, the cells and the overlay are set up
    // anew.
    if (std::exchange(cell_, cell) == cell) {
        return;
    }
    SceneObject& button = scene().inventoryButton().sceneObject();
    const Vec2 from = getPointPosition(*cell);
    const Vec2 to = getCenterPosition(button);
    allowOnlyCells({*cell});
    // The circle is centred on the button and reaches past the item: if they are 500 apart, the
    // radius is 600, so the whole path of the drag lies inside it.
    showCircleOverlay(
        Translation::_(
            "You can add items to the inventory. Drag the object on the inventory icon."),
        CircleConfig::around(button, 1.2f * distance(from, to)),
        {.customGirlY = heightOfRow(*cell, 4),
         .textBlockDesign = Design::NoContinueButtonRight,
         .tutorialArrow = Arrow::draggingHand(from, to),
         .showSkip = false});
}

void MergeTutorial_Inventory::askToOpen() {
    GGButton& button = scene().inventoryButton().tutorialButton();
    // continueIn looks for this step, so it is set before the button is opened to clicks. It also
    // silences the two listeners of onStart.
    progress().setProgressId(TAKING_BACK);
    allowOnlyCells({});
    blockSceneExcept(button.sceneObject());
    handOverOnClick(button);
    showCircleOverlay(
        Translation::_("Tap the inventory icon to see what you have there."),
        circleAround(button.sceneObject(), 1.5f),
        {.textBlockDesign = Design::NoContinueButtonRight,
         .tutorialArrow = Arrow::tappingHand(getCenterPosition(button.sceneObject()), 60),
         .showSkip = false});
}

void MergeTutorial_Inventory::continueIn(InventoryPopUp& popUp, MergeGameRunner& gameRunner) {
    const Ref<TutorialProgress>& tutorial = TutorialManager::Instance().TutorialInventory;
    // An inventory opened at any other time, before the storing is done or after the lesson is
    // finished, gets no lesson.
    if (!tutorial->isFinished() && tutorial->progressId() == TAKING_BACK) {
        makeRef<TakingBackStep>(gameRunner, tutorial, popUp)->start();
    }
}

void MergeTutorial_Shop::onStart() {
    GGButton& button = scene().topPanel().shopButton()->storeButton();
    blockSceneExcept(button.sceneObject());
    disablePanelButtons();
    allowOnlyCells({});
    // Has to stand before the click that leads to the store, because continueIn accepts only this
    // step.
    progress().setProgressId(GOING_TO_STORE);
    handOverOnClick(button);
    showCircleOverlay(
        Translation::_("Click the Shop to get free coins, items and other offers"),
        circleAround(button.sceneObject(), 1.5f),
        {.textBlockDesign = Design::NoContinueButton,
         .tutorialArrow = Arrow::arrow(getCenterPosition(button.sceneObject()), Arrow::BELOW, 150),
         .showSkip = false});
}

bool MergeTutorial_Shop::continueIn(GameStorePopUp& store) {
    const Ref<TutorialProgress>& tutorial = TutorialManager::Instance().TutorialShop;
    const auto* board = dynamic_cast<MergeLevelScene*>(store.parentScene());
    // The store can have another parent scene, so the null test comes first and guards the call on
    // board. The lesson goes on only over a Default board, with the tutorial active and still at
    // GOING_TO_STORE; a store opened again after TAKING_FREE_ITEM was set gets false.
    if (!board || board->mergeSceneType() != MergeSceneType::Default || !tutorial->isActive() ||
        tutorial->progressId() != GOING_TO_STORE) {
        return false;
    }
    makeRef<FlashSaleStep>(*board->manager(), tutorial, store)->start();
    return true;
}
