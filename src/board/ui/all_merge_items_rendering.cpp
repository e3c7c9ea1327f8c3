/*
 * Builds sprite names from an item's group and level, and finds a picture by stepping down the
 * levels until one exists.
 */
#include "board/ui/all_merge_items_rendering.h"

#include <stdexcept>

#include "catalog/merge_item.h"
#include "platform/render/sprite.h"

namespace AllMergeItemsRendering {
namespace {

std::string spriteName(const std::string& groupId, int level) {
    return "items/" + groupId + "/" + std::to_string(level);
}

} // namespace

std::string getSpriteName(const MergeItem& item) {
    return spriteName(item.groupId, item.level);
}

Ref<Sprite> getSpriteForItem(const MergeItem& item) {
    // With pictures for levels 0 to 3, an item of level 5 tries 5 and 4, then gets 3.
    for (int level = item.level; level >= 0; --level) {
        if (Ref<Sprite> sprite = Sprite::find(spriteName(item.groupId, level))) {
            return sprite;
        }
    }
    throw std::runtime_error("Can't find MergeItemGroup " + item.groupId);
}

} // namespace AllMergeItemsRendering
