/*
 * Builds a train as children of a table inside a scroll view, and moves it by springing the scroll
 * position. Both create methods take the old train down, make the parts, connect the trailers and
 * end in arrive; sendTrain and hideTrain spring the strip out of sight and then take the train
 * down. A trailer's index in itemFreightCars_ is the id that it reports and that unlockPrizeItem
 * and collectItem take.
 */
#include "events/train/ui/train_controller.h"

#include "board/tables/merge_table_controller_interface.h"
#include "framework/ui/ui_kit_extensions.h"
#include "platform/base/arithmetic.h"
#include "platform/base/lists.h"

#include <cmath>
#include <fmt/core.h>

REGISTER_COMPONENT(TrainController);

namespace {

constexpr float SPRING_STRENGTH = 4.4f;
constexpr float TUTORIAL_CENTERING_STRENGTH = 8.0f;

} // namespace

void TrainController::configure(const Attributes& attributes) {
    attributes.read("locomotiveTemplate", locomotiveTemplate_);
    attributes.read("freightCarTemplate", freightCarTemplate_);
}

Task<void>
TrainController::createRequiredItemsTrain(std::vector<TrainRequiredItemInfo> requiredItems,
                                          Ref<IMergeTableController> tableController,
                                          bool animatedArrival) {
    // Also makes the context_ that the trailers subscribe with, which is null before the first
    // call.
    destroyTrainParts();
    // Trailers first, so that the cab comes last in the table, at the right end where restingPlace
    // shows it. A prize train is built the other way round.
    createFreightCars(Lists::count(requiredItems), TrainMoveDirection::ToRight);
    createLocomotive(TrainMoveDirection::ToRight);
    for (int i = 0; i < Lists::count(itemFreightCars_); ++i) {
        ItemFreightCar& car = *itemFreightCars_[i];
        car.initRequiredItem(i, requiredItems[i], tableController, context_);
        car.signalOnGetItemVideoClick.AddListener(this, onGetItemVideoClick);
        car.signalOnBuyItemCrystalsClick.AddListener(this, onBuyItemCrystalsClick);
        car.signalOnCollectItemClick.AddListener(this, onCollectItemClick);
    }
    co_await arrive(TrainMoveDirection::ToRight, animatedArrival);
}

Task<void> TrainController::createPrizeItemsTrain(std::vector<TrainPrizeItemInfo> prizeItems,
                                                  bool animatedArrival) {
    destroyTrainParts();
    createLocomotive(TrainMoveDirection::ToLeft);
    createFreightCars(Lists::count(prizeItems), TrainMoveDirection::ToLeft);
    for (int i = 0; i < Lists::count(itemFreightCars_); ++i) {
        ItemFreightCar& car = *itemFreightCars_[i];
        car.initPrizeItem(i, prizeItems[i]);
        car.signalOnUnlockPrizeClick.AddListener(this, onUnlockPrizeClick);
        car.signalOnGetPrizeItemForCrystalsClick.AddListener(this, onByePrizeItemForCrystalsClick);
    }
    co_await arrive(TrainMoveDirection::ToLeft, animatedArrival);
}

void TrainController::createFreightCars(int count, TrainMoveDirection direction) {
    // Empties only the list of trailers; the parts in the table are removed by destroyTrainParts,
    // which has to run before.
    itemFreightCars_.clear();
    for (int i = 0; i < count; ++i) {
        const auto part = instantiate<SceneObject>(freightCarTemplate_, (*table_));
        part->setName(fmt::format("FreightCarHolder-{}", i));
        if (auto* car = part->component<ItemFreightCar>()) {
            car->setMoveDirection(direction);
            if (infoWidgetLayer_) {
                car->setInfoWidgetLayer(*infoWidgetLayer_);
            }
            itemFreightCars_.emplace_back(car);
        }
    }
}

void TrainController::createLocomotive(TrainMoveDirection direction) {
    const auto part = instantiate<SceneObject>(locomotiveTemplate_, (*table_));
    if (direction == TrainMoveDirection::ToRight) {
        if (auto* sprite = part->findInChildren<SpriteWidget>()) {
            sprite->setFlipX(true);
        }
    }
}

Vec2 TrainController::restingPlace(TrainMoveDirection direction) const {
    // A delivery stands with its truck in view on the right, a prize train on the left.
    const float far = direction == TrainMoveDirection::ToRight ? -1e6f : 1e6f;
    // The huge offset is cut back to the edge of the scroll range, so the width of the train need
    // not be known here.
    return scrollView_->clampPosition({far, 0});
}

float TrainController::trainWidth() const {
    const Rect bounds = scrollView_->contentBounds();
    return bounds.width();
}

// A train 1000 wide on a strip 720 wide gives 1500; one 300 wide gives 1080, from the strip.
Vec2 TrainController::getOutsideRightPosition() const {
    // A train narrower than its strip still goes out of sight.
    return {std::round(std::max(trainWidth(), scrollView_->size().x) * 1.5f), 0};
}

Vec2 TrainController::getOutsideLeftPosition() const {
    return -getOutsideRightPosition();
}

// For ToRight this is the right side, where the drive ends; getOutsideDeparturePosition gives the
// left side, where it starts.
Vec2 TrainController::getOutsideArrivalPosition(TrainMoveDirection direction) const {
    return direction == TrainMoveDirection::ToRight ? getOutsideRightPosition()
                                                    : getOutsideLeftPosition();
}

Vec2 TrainController::getOutsideDeparturePosition(TrainMoveDirection direction) const {
    return direction == TrainMoveDirection::ToRight ? getOutsideLeftPosition()
                                                    : getOutsideRightPosition();
}

Task<void> TrainController::arrive(TrainMoveDirection direction, bool animated) {
    direction_ = direction;
    // destroyTrainParts has raised the number too, so a new train adds two. Compare a remembered
    // number for equality only.
    ++trainNumber_;
    // Has to come before restingPlace, which depends on how large the laid-out content is.
    table_->reposition();
    if (!animated) {
        scrollView_->setScrollPosition(restingPlace(direction));
        co_return;
    }
    co_await trainArrivalAnimation(direction);
}

Task<void> TrainController::trainArrivalAnimation(TrainMoveDirection direction) {
    // Keeps this object alive over the wait. The view can still be destroyed meanwhile, which
    // isGone tells.
    const Ref<TrainController> self(this);
    // With a rest at x = -280 and an outside distance of 1500, a delivery starts at -1780 and
    // springs right to -280; a prize train that rests at 0 starts at 1500 and springs left.
    const Vec2 rest = restingPlace(direction);
    // It comes in from the side that it drives away from.
    scrollView_->setScrollPosition(rest + getOutsideDeparturePosition(direction));
    scrollView_->setDragEnabled(false);
    co_await scrollView_->springTo({std::round(rest.x), std::round(rest.y)}, SPRING_STRENGTH);
    if (!isGone()) {
        scrollView_->setDragEnabled(true);
    }
}

Task<void> TrainController::trainDepartureAnimation(TrainMoveDirection direction) {
    const Ref<TrainController> self(this);
    scrollView_->setDragEnabled(false);
    // Starts from wherever the player has dragged the train: from -280, a delivery goes to 1220.
    co_await scrollView_->springTo(
        scrollView_->scrollPosition() + getOutsideArrivalPosition(direction), SPRING_STRENGTH);
    if (!isGone()) {
        scrollView_->setDragEnabled(true);
    }
}

Task<void> TrainController::sendTrain(CancellationToken token) {
    co_await trainDepartureAnimation(TrainMoveDirection::ToRight);
    // A cancelled call takes nothing apart, since the strip may hold another train by now.
    if (!token.isCancelled()) {
        destroyTrainParts();
    }
}

Task<void> TrainController::hideTrain(CancellationToken token) {
    co_await trainDepartureAnimation(TrainMoveDirection::ToLeft);
    if (!token.isCancelled()) {
        destroyTrainParts();
    }
}

void TrainController::destroyTrainParts() {
    // Ends the board subscriptions first, so that no change on the board reaches a trailer that is
    // going away.
    if (context_) {
        context_->unsubscribeAll();
    }
    context_ = makeRef<ManualSubjectContext>();
    for (const Ref<ItemFreightCar>& car : itemFreightCars_) {
        car->sceneObject().setActive(false);
    }
    (*table_).destroyChildren();
    itemFreightCars_.clear();
    ++trainNumber_;
}

std::vector<Ref<PrizeViewer>> TrainController::getUnlockedPrizeViewers() const {
    std::vector<Ref<PrizeViewer>> viewers;
    for (const Ref<ItemFreightCar>& car : itemFreightCars_) {
        if (car->isUnlocked() && car->prizeViewer().isInit()) {
            viewers.emplace_back(&car->prizeViewer());
        }
    }
    return viewers;
}

void TrainController::unlockPrizeItem(int freightCarId) {
    // An id outside the present train is ignored: with three trailers, 0 to 2 pass.
    if (freightCarId >= 0 && freightCarId < Lists::count(itemFreightCars_)) {
        itemFreightCars_[freightCarId]->unlockPrize();
    }
}

Task<void> TrainController::collectItem(int freightCarId, CancellationToken token) {
    if (freightCarId < 0 || freightCarId >= Lists::count(itemFreightCars_)) {
        co_return;
    }
    const Ref<TrainController> self(this);
    // Holds the trailer over the wait, since destroyTrainParts may empty the list meanwhile.
    const Ref<ItemFreightCar> car = itemFreightCars_[freightCarId];
    scrollView_->setDragEnabled(false);
    co_await car->prizeViewer().launchReverseAnimation();
    if (!token.isCancelled() && !isGone()) {
        scrollView_->setDragEnabled(true);
    }
}

void TrainController::refreshFreightCars(const TrainTrackFullInfo& trackInfo,
                                         const IMergeTableController& tableController) {
    // The lists may differ in length, as a part without an ItemFreightCar is left out of
    // itemFreightCars_; the surplus on either side is not touched.
    const int count =
        std::min(Lists::count(itemFreightCars_), Lists::count(trackInfo.requiredItemInfos));
    for (int i = 0; i < count; ++i) {
        itemFreightCars_[i]->updateLayoutState(trackInfo.requiredItemInfos[i], tableController);
    }
}

Task<void> TrainController::centerOnButtonForTutorial(Ref<GGButton> button) {
    // Dragging stays off afterwards, so that the button keeps its place under the lesson's
    // spotlight; collectItem and the departure turn it on again.
    scrollView_->setDragEnabled(false);
    co_await UiKitExtensions::smoothCenterOnAsync(*scrollView_, button->sceneObject(),
                                                  TUTORIAL_CENTERING_STRENGTH);
}

GGButton* TrainController::getCollectItemButtonForTutorial() const {
    for (const Ref<ItemFreightCar>& car : itemFreightCars_) {
        if (GGButton* button = car->collectItemButtonForTutorial()) {
            return button;
        }
    }
    return nullptr;
}
