#pragma once

#include "events/train/ui/item_freight_car.h"
#include "platform/base/cancellation.h"
#include "platform/base/weak.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/table.h"

/// The train of one track: a truck and its trailers on a strip that the player can drag. A
/// delivery has a trailer for each item asked for and drives to the right; a prize train has one
/// for each prize and drives in from the right. It forwards the trailers' presses to its track.
class TrainController : public Component {
public:
    Panel& trainPanel() const { return *scrollView_; }

    Task<void> createRequiredItemsTrain(std::vector<TrainRequiredItemInfo> requiredItems,
                                        Ref<IMergeTableController> tableController,
                                        bool animatedArrival);
    Task<void> createPrizeItemsTrain(std::vector<TrainPrizeItemInfo> prizeItems,
                                     bool animatedArrival);
    std::vector<Ref<PrizeViewer>> getUnlockedPrizeViewers() const;
    void unlockPrizeItem(int freightCarId);
    /// The item flies into its trailer.
    Task<void> collectItem(int freightCarId, CancellationToken token);
    void refreshFreightCars(const TrainTrackFullInfo& trackInfo,
                            const IMergeTableController& tableController);
    /// A sent delivery drives off to the right, and is taken apart.
    Task<void> sendTrain(CancellationToken token);
    /// The train drives off to the left, and is taken apart.
    Task<void> hideTrain(CancellationToken token);
    void destroyTrainParts();
    /// Whether the train on the strip is still that one.
    int trainNumber() const { return trainNumber_; }

    Task<void> centerOnButtonForTutorial(Ref<GGButton> button);
    GGButton* getCollectItemButtonForTutorial() const;
    /// Where the trailers open their prize lists.
    void setInfoWidgetLayer(SceneObject& layer) { infoWidgetLayer_ = &layer; }

    SignalInt onGetItemVideoClick;
    SignalInt onBuyItemCrystalsClick;
    SignalInt onUnlockPrizeClick;
    SignalInt onCollectItemClick;
    SignalInt onByePrizeItemForCrystalsClick;

private:
    void configure(const Attributes& attributes) override;
    void createFreightCars(int count, TrainMoveDirection direction);
    void createLocomotive(TrainMoveDirection direction);
    /// Where the train stands when it is in.
    Vec2 restingPlace(TrainMoveDirection direction) const;
    Task<void> arrive(TrainMoveDirection direction, bool animated);
    Task<void> trainArrivalAnimation(TrainMoveDirection direction);
    Task<void> trainDepartureAnimation(TrainMoveDirection direction);
    /// Out of sight, one and a half train widths to that side.
    Vec2 getOutsideRightPosition() const;
    Vec2 getOutsideLeftPosition() const;
    /// Where a train that moves that way leaves to, and where it comes from.
    Vec2 getOutsideArrivalPosition(TrainMoveDirection direction) const;
    Vec2 getOutsideDeparturePosition(TrainMoveDirection direction) const;
    float trainWidth() const;

    Child<ScrollView> scrollView_{this};
    Child<Table> table_{this, "table"};
    std::string locomotiveTemplate_ = "truckCab";
    std::string freightCarTemplate_ = "trailer";
    std::vector<Ref<ItemFreightCar>> itemFreightCars_;
    Ref<ManualSubjectContext> context_;
    TrainMoveDirection direction_ = TrainMoveDirection::ToRight;
    int trainNumber_ = 0;
    Weak<SceneObject> infoWidgetLayer_;
};
