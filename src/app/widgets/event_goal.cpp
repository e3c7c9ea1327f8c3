/*
 * Fills in a goal's amount and state, and places marks along a bar by plain proportion.
 */
#include "app/widgets/event_goal.h"

#include "core/text/numbers_format.h"

REGISTER_COMPONENT(PiggyEventGoal);

void PiggyEventGoal::initCrystalsLabel(int crystalsAmount) {
    if (!crystalsLabel_) {
        return;
    }
    crystalsLabel_->setText(NumbersFormat::formatLongNumber(crystalsAmount));
}

void PiggyEventGoal::changeGoalState(bool isClaimed) {
    eventGoalStateLayout_->setState(isClaimed ? EventGoalState::Achieved
                                              : EventGoalState::ToAchieve);
}

float EventBarPositions::positionAlongBar(int amount, int fullAmount, float barSize) {
    // The casts keep the fraction that a division of whole numbers would drop: 50 of 200 on a bar
    // of 400 gives 0.25 * 400 = 100, not 0.
    return static_cast<float>(amount) / static_cast<float>(fullAmount) * barSize;
}

void EventBarPositions::placeAlongBar(SceneObject& item, int amount, int fullAmount, float barWidth,
                                      float startPos) {
    item.setX(positionAlongBar(amount, fullAmount, barWidth) + startPos);
}
