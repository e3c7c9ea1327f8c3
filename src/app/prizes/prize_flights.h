#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/geometry.h"
#include "platform/base/task.h"

#include <cstdint>
#include <optional>

class IPrizeDestination;
class ITransactionItem;

using OnePortionCallback = Callback<void(int64_t amount)>;

/// How one prize flies.
struct SceneAnimationViewerParams {
    /// The world position where the pieces start, or where they end in reverse.
    Vec2 originPosition;
    /// In place of the destination that the item chooses.
    Ref<IPrizeDestination> customDestination;
    /// After each piece has landed, with its share.
    OnePortionCallback onOnePortionAdded;
    CallbackVoid onAnimationFinished;
    /// Of every piece, in place of its own.
    std::optional<Vec2> size;
    float startScale = 1;
    float endScale = 1;
};

class ISceneFlyAnimationViewer {
public:
    virtual ~ISceneFlyAnimationViewer() = default;

    /// Draws the pieces just above the layer of that depth.
    virtual void setParentDepth(int depth) = 0;
    virtual Task<void> startAnimation(Ref<ITransactionItem> item,
                                      SceneAnimationViewerParams args) = 0;
    virtual Task<void> startReverseAnimation(Ref<ITransactionItem> item,
                                             SceneAnimationViewerParams args) = 0;
};

/// Flies prizes on the active scene. A flight only shows what was granted or spent. On a scene
/// that receives no prizes it ends at once, and calls nothing back.
namespace PrizeDestinations {

/// From the origin to the item's counter.
Task<void> startAnimation(Ref<ITransactionItem> item, SceneAnimationViewerParams args);
/// From the counter to the origin: a price being paid.
Task<void> startReverseAnimation(Ref<ITransactionItem> item, SceneAnimationViewerParams args);

} // namespace PrizeDestinations
