/*
 * Writes the unlock requirements into the card's label, separated by line breaks, or does nothing
 * if the card has no label.
 */
#include "world/ui/locked_item_requirements_widget.h"

REGISTER_COMPONENT(LockedItemRequirementsWidget);

void LockedItemRequirementsWidget::init(const UnlockRequirements& requirements,
                                        UnlockRequirements::LabelStyle style) {
    if (requirementLabel_) {
        requirementLabel_->setText(requirements.getRequirementsLabel("\n", style));
    }
}
