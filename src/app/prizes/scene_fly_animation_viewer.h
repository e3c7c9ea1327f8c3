#pragma once

#include "app/prizes/prize_flights.h"
#include "platform/scene/component.h"
#include "platform/ui/panel.h"

/// Flies a prize in up to five pieces, each of which adds its share to the counter as it lands.
class SceneFlyAnimationViewer : public Component, public ISceneFlyAnimationViewer {
public:
    void setParentDepth(int depth) override { panel_->setDepth(depth + 8); }
    Task<void> startAnimation(Ref<ITransactionItem> item, SceneAnimationViewerParams args) override;
    Task<void> startReverseAnimation(Ref<ITransactionItem> item,
                                     SceneAnimationViewerParams args) override;

private:
    Task<void> fly(Ref<ITransactionItem> item, SceneAnimationViewerParams args, bool reverse);

    Child<Panel> panel_{this};
};
