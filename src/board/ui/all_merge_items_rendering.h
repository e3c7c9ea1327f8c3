#pragma once

#include <string>

#include "platform/base/object.h"

class Sprite;
struct MergeItem;

/// The pictures of the items.
namespace AllMergeItemsRendering {

/// "items/makeup-item/2"
std::string getSpriteName(const MergeItem& item);
/// A level beyond its group's pictures gets the last one. Throws for a group without any.
Ref<Sprite> getSpriteForItem(const MergeItem& item);

} // namespace AllMergeItemsRendering
