/*
 * Tells the board when the Christmas sled may appear and when it has to go, by asking
 * ChristmasEventManager.
 */
#include "events/christmas/christmas_table_event.h"

#include "catalog/items_list.h"
#include "events/christmas/christmas_event_manager.h"

ChristmasTableEvent::ChristmasTableEvent() {
    // If the catalogue has no such item, the list of generators stays empty.
    if (const MergeItem* sled = ItemsList::Instance().getItem("christmas-mixer", 0)) {
        eventGenerators_.push_back(sled);
    }
}

bool ChristmasTableEvent::canSpawnEventItems() const {
    if (!ChristmasEventManager::hasInstance()) {
        return false;
    }
    const ChristmasEventManager& event = ChristmasEventManager::Instance();
    return !event.isFinalRewardObtained() && event.isEventActive() &&
           event.isInitialRewardObtained();
}

bool ChristmasTableEvent::isEventItemsExpired() const {
    if (!ChristmasEventManager::hasInstance()) {
        return true;
    }
    const ChristmasEventManager& event = ChristmasEventManager::Instance();
    // Does not ask about the initial gift: before it, the sled may not spawn, yet it is not
    // expired either.
    return !event.isEventActive() || event.isFinalRewardObtained();
}
