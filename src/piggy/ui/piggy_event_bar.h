#pragma once

#include "app/widgets/event_goal.h"
#include "platform/ui/progress_bar.h"

class PiggyEventManager;

/// An event's progress bar, whose marks stand along it in proportion to their amounts.
class PiggyEventBar : public Component {
public:
    static constexpr int REWARD_MARKS = 3;

    /// Each mark at its amount out of the bar's full amount.
    void setItemsPositions(const std::vector<SceneObject*>& items,
                           const std::vector<int>& crystalsRequired, int maxCrystalsInBar) const;
    static void setNewPositionForItem(SceneObject& item, int crystalsRequire, int crystalsMax,
                                      float barWidth, float startPos);
    static float getPositionAlongBar(int crystalRequired, int crystalAmount, float barSize);
    void setRewardsPositions(const PiggyEventManager& manager) const;
    /// Fills the bar for the Gems Bank.
    void init() const;

    PiggyEventGoal& minGoal() const { return *minGoal_; }
    PiggyEventGoal& maxGoal() const { return *maxGoal_; }
    ProgressBar& progressRunner() const { return *progressRunner_; }
    std::vector<SceneObject*> rewardsTransforms() const;
    std::vector<SceneObject*> crystalsTransforms() const;

private:
    Child<PiggyEventGoal> minGoal_{this, "minGoal"};
    Child<PiggyEventGoal> maxGoal_{this, "maxGoal"};
    Child<ProgressBar> progressRunner_{this, "progressRunner"};
    /// The marks of the free prizes, in their order.
    OptionalChild<SceneObject> reward0_{this, "prize0"};
    OptionalChild<SceneObject> reward1_{this, "prize1"};
    OptionalChild<SceneObject> reward2_{this, "prize2"};
};
