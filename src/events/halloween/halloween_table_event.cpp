/*
 * Tells the main board which items belong to Halloween and when to remove them, taking the state
 * from the event manager.
 */
#include "events/halloween/halloween_table_event.h"

#include "catalog/items_list.h"
#include "events/halloween/halloween_event_manager.h"

HalloweenTableEvent::HalloweenTableEvent() {
    // A level missing from the catalog is skipped, so no null enters the list.
    for (const int level : {0, 1, 2}) {
        if (const MergeItem* bag = ItemsList::Instance().getItem("halloween-creator", level)) {
            eventGenerators_.push_back(bag);
        }
    }
}

bool HalloweenTableEvent::isEventItemsExpired() const {
    HalloweenEventManager& event = HalloweenEventManager::Instance();
    return !event.isHalloweenEventActive() || event.allRewardsObtained();
}
