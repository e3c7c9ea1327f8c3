/*
 * Collects, for each group in the catalog, the level numbers of its items as text.
 */
#include "catalog/level_texts.h"

#include "catalog/items_list.h"

std::map<std::string, std::vector<std::string>> levelTextsByGroup() {
    std::map<std::string, std::vector<std::string>> groups;
    for (const MergeItemGroup& group : ItemsList::Instance().itemGroups()) {
        // Creates the entry at once, so a group without items still appears, with an empty list.
        std::vector<std::string>& levels = groups[group.id];
        for (const MergeItem* item : group.items) {
            levels.push_back(std::to_string(item->level));
        }
    }
    return groups;
}
