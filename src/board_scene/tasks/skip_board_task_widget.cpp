/*
 * Grows and shrinks the skip bubble and passes clicks on its two buttons to signalOnSkipTaskClick,
 * leaving the skip itself to the listener. The layout and the price are read anew at each
 * showWidget. isShown_ turns false as soon as hiding starts, not when the shrinking ends.
 */
#include "board_scene/tasks/skip_board_task_widget.h"

#include "core/tween/tween_manager.h"

REGISTER_COMPONENT(SkipBoardTaskWidget);

namespace {

constexpr float SHOW_SECONDS = 0.2f;
constexpr float HIDE_SECONDS = 0.1f;

} // namespace

void SkipBoardTaskWidget::onCreated() {
    videoButton_->signalOnClick.AddListener(
        this, [this] { signalOnSkipTaskClick.Invoke(BoardTaskSkipType::Video); });
    crystalsButton_->signalOnClick().AddListener(
        this, [this] { signalOnSkipTaskClick.Invoke(BoardTaskSkipType::Crystals); });
}

void SkipBoardTaskWidget::updateWidget() {
    const BoardTasksSkipManager& skips = BoardTasksSkipManager::Instance();
    skipWidgetLayout_->setState(skips.hasVideoSkip() ? "RewardedVideoAndCrystals" : "Crystals");
    crystalsButton_->setCoinsQuantity(skips.getSkipCrystalsPrice());
}

void SkipBoardTaskWidget::showWidget() {
    isShown_ = true;
    sceneObject().setActive(true);
    updateWidget();
    UTweenManager& tween = UTweenManager::of(*this);
    // Replacing the actions also drops a hide in progress, whose closing putAway would otherwise
    // deactivate the bubble just shown.
    tween.replaceActions(this, UTweenAction::ScaleTo(SHOW_SECONDS, 1).eased(Easing::EaseOutBack));
}

void SkipBoardTaskWidget::hideWidget(bool immediate) {
    const bool wasShown = std::exchange(isShown_, false);
    // A repeated animated hide has nothing to add, but an immediate one goes through even on a
    // hidden bubble and forces scale 0 and inactive.
    if (!immediate && !wasShown) {
        return;
    }
    const auto putAway = [this] {
        sceneObject().setScale(0);
        sceneObject().setActive(false);
    };
    UTweenManager& tween = UTweenManager::of(*this);
    tween.stopAllActions(this);
    if (immediate) {
        putAway();
    } else {
        tween.runAction(this, UTweenAction::ScaleTo(HIDE_SECONDS, 0)
                                  .eased(Easing::EaseIn)
                                  .then(UTweenAction::CallFunc(putAway)));
    }
}
