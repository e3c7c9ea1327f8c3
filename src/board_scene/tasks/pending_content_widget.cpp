/*
 * Shows the reward that waits to be placed and acts as the landing spot for new ones.
 * setContentRenderer takes in the renderer it is handed and asks TasksView to grow or shrink the
 * widget, while clicks go on to the user input. For flying prizes, isRequested, destination and
 * requestDestination all answer through the parent panel.
 */
#include "board_scene/tasks/pending_content_widget.h"

#include "board/ui/merge_scene_theme.h"
#include "board_scene/merge_user_input.h"
#include "board_scene/rendering/cell_content_renderer.h"
#include "board_scene/tasks/tasks_view.h"
#include "platform/render/sprite.h"

REGISTER_COMPONENT(PendingContentWidget);

void PendingContentWidget::onInit() {
    parent().hideWidget(*this, true);
    contentButton_->signalOnClick().AddListener(
        this, [this] { parent().userInput().onPendingContentClick(); });
}

void PendingContentWidget::setTheme(const MergeSceneTheme& theme) {
    if (!theme.pendingContentBackground.empty()) {
        contentButton_->setBackgroundSprite(Sprite::get(theme.pendingContentBackground));
    }
}

void PendingContentWidget::setContentRenderer(CellContentRenderer* contentRenderer,
                                              int contentAmount) {
    // Only a change between having and lacking content grows or shrinks the widget; swapping one
    // renderer for another just plays the new one's appearance.
    const bool hadContent = std::exchange(hasContent_, contentRenderer != nullptr);
    pendingContentRenderer_ = contentRenderer;
    contentAmountWidget_->setActive(contentAmount > 0);
    contentAmountLabel_->setText(std::to_string(contentAmount));
    if (hasContent_ != hadContent) {
        hasContent_ ? parent().showWidget(*this, false) : parent().hideWidget(*this, false);
    }
    if (contentRenderer) {
        contentRenderer->showAppearAnimationIn(*pendingContentPlace_);
        parent().planScrollToStart();
    }
}

void PendingContentWidget::playIdleAnimation(IdleAnimationsType type) {
    if (pendingContentRenderer_) {
        pendingContentRenderer_->playIdleAnimation(type);
    }
}

SceneObject& PendingContentWidget::destination() const {
    return parent().pendingLanding();
}

bool PendingContentWidget::isRequested() const {
    return parent().isPendingContentVisible();
}

SubjectLocker::Lock
PendingContentWidget::requestDestination(const SubjectContextRef& lockingContext) {
    // Planned before the block: planned after it, the scroll would wait until this very lock was
    // released.
    parent().planScrollToStart();
    return parent().panelLocker().block(lockingContext);
}
