#pragma once

#include "app/widgets/gg_button.h"
#include "app/widgets/tutorial_arrow.h"
#include "board_scene/tasks/tasks_view_widget.h"
#include "framework/ui/prize_contract.h"
#include "platform/base/weak.h"

class CellContentRenderer;
enum class IdleAnimationsType;

/// Shows the next of the reward items that wait to be placed, and how many there are. A tap puts it
/// on the board. It is also where reward items fly to.
class PendingContentWidget : public TasksViewWidget, public IPrizeDestination {
public:
    static constexpr int WIDGET_ORDER = 1'000'000;

    int order() const override { return WIDGET_ORDER; }
    void setTheme(const MergeSceneTheme& theme);
    /// Takes the renderer in, or hides without one. The one before it stays the board's to destroy.
    void setContentRenderer(CellContentRenderer* contentRenderer, int contentAmount);
    void playIdleAnimation(IdleAnimationsType type);
    TutorialArrow& tutorialArrow() const { return *tutorialArrow_; }

    ITesselButton* button() const override { return contentButton_.get(); }
    SceneObject& destination() const override;
    bool isRequested() const override;
    SubjectLocker::Lock requestDestination(const SubjectContextRef& lockingContext) override;

private:
    void onInit() override;

    Child<GGButton> contentButton_{this, "pendingButton"};
    Child<SceneObject> pendingContentPlace_{this, "pendingPlace"};
    Child<SceneObject> contentAmountWidget_{this, "amount"};
    Child<Label> contentAmountLabel_{this, "amount/count"};
    Child<TutorialArrow> tutorialArrow_{this};
    Weak<CellContentRenderer> pendingContentRenderer_;
    bool hasContent_ = false;
};
