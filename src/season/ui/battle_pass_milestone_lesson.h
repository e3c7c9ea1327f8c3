#pragma once

#include "platform/base/weak.h"
#include "tutorials/ui/level_tutorial.h"

#include <deque>

class BattlePassMainPopUp;
class BattlePassMilestoneRow;
class GameScene;

/// The first opening of the season pop-up on the map, while a milestone stage has no choice yet:
/// one step that brings the player to that stage's milestone row and has them pick a variant.
/// Everything but the row is held back meanwhile, and the list does not scroll by hand.
class Tutorial_BattlePassMilestone final : public LevelTutorial {
public:
    /// The stages are walked in the order given.
    void startTutorial(GameScene& scene, BattlePassMainPopUp& popUp, std::vector<int> stages);

private:
    Task<void> selectNextMilestone();
    void onVariantSelected();
    void onSkip();
    void onEndAdditionalAction() override;
    static std::string getCurrentMilestoneStageText();
    void releaseRow();

    Weak<GameScene> chooseLevelScene_;
    Weak<BattlePassMainPopUp> mainPopUp_;
    std::deque<int> milestoneStages_;
    Weak<BattlePassMilestoneRow> milestoneWidget_;
    bool isChosen_ = false;
};
