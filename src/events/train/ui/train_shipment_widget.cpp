/*
 * Keeps the board's delivery button in step with the player's level, the board's items and the
 * state of the trucks. Each source of change leads to the same refresh, which works everything out
 * anew from the manager, so the order and number of the notifications do not matter. A press
 * starts the route that opens the pop-up.
 */
#include "events/train/ui/train_shipment_widget.h"

#include "board/tables/merge_table_controller_interface.h"
#include "core/timer/each_second.h"
#include "economy/experience/experience_manager.h"
#include "events/train/train_shipments_manager.h"
#include "events/train/ui/train_tasks_route.h"

#include <fmt/core.h>

REGISTER_COMPONENT(TrainShipmentWidget);

void TrainShipmentWidget::onInit() {
    trainTasksButton_->signalOnClick().AddListener(this,
                                                   [] { TrainTasksRoute::startRoute([] {}); });
    TrainShipmentsManager& trains = TrainShipmentsManager::Instance();
    ExperienceManager::Instance().currentLevel().subscribe(this, [this] { refresh(); });
    TrainShipmentsManager::tableController()->onItemsOnTableChanged().subscribe(
        this, [this] { refresh(); });
    trains.onTrainTaskCreated.subscribe(this, [this] { refresh(); });
    trains.onTrainSent.subscribe(this, [this] { refresh(); });
    trains.onTrainItemCollected.subscribe(this, [this] { refresh(); });
    // A truck comes back while the board is open.
    EachSecond::Instance().signalEachSecond.AddListener(this, [this] { refresh(); });
}

void TrainShipmentWidget::refresh() {
    TrainShipmentsManager& trains = TrainShipmentsManager::Instance();
    const bool shown = TrainShipmentsManager::isFeatureEnabled() &&
                       LevelManager::currentLevel() >= trains.getMinRequiredPlayerLevel();
    // The signal of each second leads here too, so the active state is set only when it differs.
    if (sceneObject().isActive() != shown) {
        sceneObject().setActive(shown);
    }
    if (!shown) {
        return;
    }
    // The first match wins: waiting prizes hide a truck that can leave, which in turn hides the
    // count. With neither, 3 items ready give a badge of 3, and 0 falls through to Nothing.
    if (trains.hasAnyUnclaimedTrain()) {
        checkbox_->setState("Prizes");
    } else if (trains.canFinishAnyTrainTask()) {
        checkbox_->setState("Ready");
    } else if (const int count = trains.getItemsCountReadyToCollect(); count > 0) {
        readyCount_->setText(fmt::format("{}", count));
        checkbox_->setState("Count");
    } else {
        checkbox_->setState("Nothing");
    }
}
