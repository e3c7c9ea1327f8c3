#include "economy/wallet/wallet_managers.h"
#include "popups/store/ui/ensure_enough_routes.h"
#include "world/board_tasks/board_tasks_skip_manager.h"
#include "world/lines/main_tasks.h"
#include "world/lines/world_task_controller.h"

// The skip's price in crystals, for which the player may first be taken to the store.

Task<bool> BoardTasksSkipManager::handleCrystalsSkip() {
    const int price = getSkipCrystalsPrice();
    const CurrentEvent event = IMainTasks::Instance().mainTasks()->analyticsEventInfo();
    if (!co_await EnsureEnoughCrystalsRoute::ensureEnoughAsync(
            price, {RefererCategory::BoardTaskSkip}, event)) {
        co_return false;
    }
    CrystalsManager::Instance().subtractCrystals(PRODUCT_ID, price, RefererCategory::BoardTaskSkip,
                                                 std::nullopt, event);
    co_return true;
}
