/*
 * Presses a trailer in the deliveries pop-up while its order is being replaced, and again once the
 * new one has arrived. The fixture puts the first car's item on the board and opens the board
 * scene before the pop-up.
 */
#include "board_scene/merge_level_scene.h"
#include "events/train/train_shipments_manager.h"
#include "events/train/ui/train_tasks_pop_up.h"
#include "events/train/ui/train_tasks_route.h"
#include "support/loaded_game.h"
#include "support/open_board.h"
#include "world/task_manager.h"

namespace {

class TrainTasksPopUpTest : public LoadedGameTest {
protected:
    TrainTasksPopUpTest() {
        setPlayerLevel(6);
        runFrames();
        {
            // The block ends the helper's life before the scene opens on the same board.
            OpenBoard board;
            board.clear();
            board.put({0, 2, 0}, car(0).mergeItemSerializationId);
        }
        mainBoard().openMergeLevelScene(TaskManager::Instance().mainTasks());
        runFor(3);
        TrainTasksRoute::startRoute();
        runFor(3);
    }

    static const MergeItemQuantity& car(int index) {
        return TrainShipmentsManager::trainShipments().trainTracks[0].requiredItems[index];
    }
    // Throws instead of answering null, so a pop-up that did not open fails the test with a clear
    // message.
    static TrainTasksPopUp& popUp() {
        for (const Ref<PopUp>& each : GameScene::activeScene()->popUps()) {
            if (auto* trains = dynamic_cast<TrainTasksPopUp*>(each.get())) {
                return *trains;
            }
        }
        throw std::runtime_error("The deliveries are not open");
    }
    static int onBoard(const std::string& itemId) { return mainBoard().getItemsAmount(itemId); }
};

// The order is replaced while its delivery drives away: a press on one of its trailers loads no
// trailer of the new order.
TEST_F(TrainTasksPopUpTest, ATrailerOfALeavingDeliveryLoadsNothing) {
    TrainTrackWidget& track = *popUp().trackWidget(0);
    // Copied, since the refresh below replaces the order that car() reads.
    const std::string onTheBoard = car(0).mergeItemSerializationId;
    TrainShipmentsManager::Instance().refreshTrainTask(0);
    // Kept without awaiting it, so that the press below falls into the drive.
    const Task<void> leaving =
        track.refreshTrainTask(*TrainShipmentsManager::Instance().getTrainTrackInfoById(0), {});
    track.trainController().onCollectItemClick.Invoke(0);
    runFrames();
    EXPECT_EQ(car(0).amount, 1);
    EXPECT_EQ(onBoard(onTheBoard), 1);

    await(leaving);
    // The same press now loads, so the earlier one was refused only because of the drive.
    track.trainController().onCollectItemClick.Invoke(0);
    runFor(2);
    EXPECT_EQ(car(0).amount, 0);
    EXPECT_EQ(onBoard(onTheBoard), 0);
}

} // namespace
