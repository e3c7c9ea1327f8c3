#pragma once

#include "core/callbacks/signal.h"

class Object;
class SceneObject;

/// The lottery's row in the energy pop-up, which the lottery fills. The lottery answers it, wired
/// by the roof, so that the energy pop-up includes nothing of the lottery's screens.
class IEnergyLotteryPanel {
public:
    virtual ~IEnergyLotteryPanel() = default;

    /// Fills the row, or hides it while the lottery is off; a tap that asks for the lottery fires
    /// `onLotteryClick`, which belongs to `owner`.
    virtual void initLotteryPanel(SceneObject& row, const Object& owner,
                                  const SignalVoid& onLotteryClick) const = 0;
};
