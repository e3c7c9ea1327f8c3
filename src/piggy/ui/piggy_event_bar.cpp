/*
 * Lays out and fills the bank's progress bar from the manager's figures. init places the free
 * prizes' marks and the two goals along the bar, labels the goals, sets the fill and switches the
 * goals to reached or not. Both sets of marks go through the same placing code, with the bank's
 * maximum as the full length.
 */
#include "piggy/ui/piggy_event_bar.h"

#include "piggy/piggy_event_manager.h"

REGISTER_COMPONENT(PiggyEventBar);

std::vector<SceneObject*> PiggyEventBar::rewardsTransforms() const {
    std::vector<SceneObject*> marks;
    for (SceneObject* mark : {reward0_.get(), reward1_.get(), reward2_.get()}) {
        // Marks are optional. Those present close up in the list, and the list index picks the
        // amount.
        if (mark) {
            marks.push_back(mark);
        }
    }
    return marks;
}

std::vector<SceneObject*> PiggyEventBar::crystalsTransforms() const {
    return {&minGoal_->sceneObject(), &maxGoal_->sceneObject()};
}

void PiggyEventBar::setItemsPositions(const std::vector<SceneObject*>& items,
                                      const std::vector<int>& crystalsRequired,
                                      int maxCrystalsInBar) const {
    if (items.empty()) {
        return;
    }
    // The bar is measured in the first item's parent, so the items must share that parent for its
    // width and left edge to fit them all.
    const Rect bar = progressRunner_->rectIn(*items.front()->parent());
    // The shorter list sets the end: three marks with two amounts leave the third mark where it
    // was.
    for (size_t i = 0; i < items.size() && i < crystalsRequired.size(); ++i) {
        setNewPositionForItem(*items[i], crystalsRequired[i], maxCrystalsInBar, bar.width(),
                              bar.min.x);
    }
}

void PiggyEventBar::setNewPositionForItem(SceneObject& item, int crystalsRequire, int crystalsMax,
                                          float barWidth, float startPos) {
    EventBarPositions::placeAlongBar(item, crystalsRequire, crystalsMax, barWidth, startPos);
}

float PiggyEventBar::getPositionAlongBar(int crystalRequired, int crystalAmount, float barSize) {
    return EventBarPositions::positionAlongBar(crystalRequired, crystalAmount, barSize);
}

void PiggyEventBar::setRewardsPositions(const PiggyEventManager& manager) const {
    const int full = manager.maxCrystals();
    setItemsPositions(rewardsTransforms(), manager.getCrystalsFromStage(), full);
    // The maximum goal's amount equals the bar's limit, so it stands at the full end; a minimum of
    // 50 out of 200 would stand a quarter of the way along.
    setItemsPositions(crystalsTransforms(), {manager.minCrystals(), full}, full);
}

void PiggyEventBar::init() const {
    const PiggyEventManager& manager = PiggyEventManager::Instance();
    setRewardsPositions(manager);
    minGoal_->initCrystalsLabel(manager.minCrystals());
    maxGoal_->initCrystalsLabel(manager.maxCrystals());
    progressRunner_->setValue(manager.getPiggyEventProgress());
    const bool enough = manager.hasEnoughPiggyCoins();
    minGoal_->changeGoalState(enough);
    // Both checks are needed, so the maximum goal is not shown as reached while the minimum one is
    // not.
    maxGoal_->changeGoalState(enough && manager.hasMaximumPiggyCoins());
}
