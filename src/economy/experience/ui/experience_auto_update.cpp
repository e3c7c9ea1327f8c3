/*
 * Drives the level label and the bar from the experience manager's subjects. New experience passes
 * through the base class's counting and animates the bar, while a new level sets label and bar at
 * once. Both paths share the mark of the furthest fill.
 */
#include "economy/experience/ui/experience_auto_update.h"

#include "core/tween/tween_manager.h"
#include "economy/experience/experience_manager.h"

REGISTER_COMPONENT(ExperienceAutoUpdate);

namespace {

/// Seconds in which a whole bar fills.
constexpr float EXPERIENCE_TIME = 3;

} // namespace

void ExperienceAutoUpdate::onFirstFrame() {
    AutoUpdatePrizeDestination::onFirstFrame();
    const ExperienceManager& manager = ExperienceManager::Instance();
    manager.experience().subscribe(this, [this](int experience) { updateCount(experience); });
    manager.currentLevel().subscribe(this, [this](int level) { showLevel(level); });
}

int ExperienceAutoUpdate::getCurrentCount() const {
    return ExperienceManager::Instance().experience().value();
}

void ExperienceAutoUpdate::updateDisplay(int count) {
    const float target = ExperienceManager::Instance().getLevelInfo().progressAt(count);
    // With the bar sent to 0.6, a target of 0.4 is ignored. A target of 0, or a bar that was sent
    // to its end, lets a lower value through.
    if (maxExperienceValue_ < 1 && target != 0 && target <= maxExperienceValue_) {
        return;
    }
    maxExperienceValue_ = target;
    // Going from 0.2 to 0.7 takes 1.5 seconds; a lower target gets a duration of 0.
    const float duration = std::max(target - progressBar_->value(), 0.0f) * EXPERIENCE_TIME;
    UTweenManager::of(*this).replaceActions(progressBar_,
                                            UTweenAction::ProgressTo(duration, target));
}

void ExperienceAutoUpdate::showLevel(int level) {
    levelsCountLabel_->setText(std::to_string(level));
    // A fill still running would overwrite the value set below.
    UTweenManager::of(*this).stopAllActions(progressBar_);
    // The mark is set outright, since a new level usually lowers the fill and `updateDisplay`
    // would hold on to the old one.
    maxExperienceValue_ =
        ExperienceManager::Instance().getLevelInfo().progressAt(getCurrentCount());
    progressBar_->setValue(maxExperienceValue_);
}
