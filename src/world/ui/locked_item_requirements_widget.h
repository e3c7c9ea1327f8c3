/*
 * Shows unlock requirements on a card and reports the card's end to its listeners.
 */
#pragma once

#include "app/widgets/candy_label.h"
#include "core/callbacks/signal.h"
#include "world/lines/unlock_requirements.h"

/// A card that lists what unlocks an item.
class LockedItemRequirementsWidget : public Component {
public:
    void init(const UnlockRequirements& requirements, UnlockRequirements::LabelStyle style);
    void hideAndDestroy() { sceneObject().destroy(); }

    // Raised from `onDestroyed`, not from `hideAndDestroy`, so it does not depend on who destroyed
    // the card.
    SignalVoid signalOnDestroy;

private:
    void onDestroyed() override { signalOnDestroy.Invoke(); }

    OptionalChild<CandyLabel> requirementLabel_{this, "requirementLabel"};
};
