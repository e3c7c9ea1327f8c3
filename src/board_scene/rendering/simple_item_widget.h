#pragma once

#include "platform/base/geometry.h"
#include "platform/scene/component.h"

class SkeletonWidget;
class SpriteWidget;
class UTweenAction;
struct MergeItem;

enum class MergeItemAnimationType {
    CanProduce,
    JustMerged,
    OutOfStorage,
    ShowCanMerge,
    HideCanMerge,
    PendingItemsHighlight,
    BlockedUnlock,
    JustProduced,
    CanConsume,
};

enum class MergeItemTint { None, BlockedItem, UnderBubble };

/// An item's picture on the board, with its pulses and shines. All shines share one effect widget,
/// which the latest of them takes over.
class SimpleItemWidget : public Component {
public:
    void init(const MergeItem& item);
    /// The picture is square and centred on the content, and may be wider than it.
    void setWidth(float width);
    void setTint(MergeItemTint tint);
    void playAnimation(MergeItemAnimationType type, float delay = 0);

private:
    struct Shine {
        const char* clip;
        /// 0 plays it until another takes over.
        int times;
        float scale;
        float speed = 1;
        /// Relative to the picture.
        int depth = -1;
        Color color = {};
    };

    void pulse(const UTweenAction& action);
    void playNearbyShine(float delay);
    void showPossibleMerge(bool isPossible);
    void playShine(const Shine& shine, float delay = 0);
    Task<void> runShine(Shine shine);

    Child<SpriteWidget> sprite_{this, "sprite"};
    Child<SkeletonWidget> shineAnimation_{this, "shineAnimation"};
    Color highlightColor_;
    bool isMergeShineActive_ = false;
};
