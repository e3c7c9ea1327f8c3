#pragma once

#include "platform/base/weak.h"
#include "platform/scene/state_layout.h"
#include "season/battle_pass_seasons.h"
#include "season/ui/battle_pass_rows.h"

class GGButton;
class Table;
class UTweenManager;

/// One reward variant of a milestone stage: its reward, a lock while it needs a Gold pass that the
/// player lacks, and the selected, unselected, active and claimed looks.
class BattlePassMilestoneVariant : public Component {
public:
    static constexpr float ANIMATION_DURATION = 0.1f;

    void init(const BattlePassMilestoneVariantInfo& variantInfo, int variantId,
              UTweenManager& tweenManager);
    void refreshLockIconState(const BattlePassMilestoneVariantInfo& variantInfo);
    void setSelectedLayoutAnimation();
    void setUnselectedLayoutAnimation();
    void setActiveLayoutAnimation();
    void setClaimedLayout();
    void claimPrize();

    int id() const { return id_; }
    const BattlePassMilestoneVariantInfo& rewardInfo() const { return rewardInfo_; }

    Signal<Ref<BattlePassMilestoneVariant>> signalOnClick;

private:
    void configure(const Attributes& attributes) override;
    void stopTweens();
    void animate(bool framed, Vec2 tilePosition, float overlays);

    Child<PrizeViewerBattlePass> prizeViewer_{this};
    Child<GGButton> selectButton_{this, "selectButton"};
    Child<Widget> claimedIcon_{this, "claimedIcon"};
    OptionalChild<Widget> lockIcon_{this, "lockIcon"};
    Child<Widget> selectedFrame_{this, "selectedFrame"};
    Child<Widget> prizeTileNode_{this, "prizeTileNode"};
    Child<Widget> prizeTileFadeNode_{this, "prizeTileFadeNode"};
    Child<Widget> slotTileFadeNode_{this, "slotTileFadeNode"};
    Vec2 activePrizeTilePosition_;
    int id_ = 0;
    BattlePassMilestoneVariantInfo rewardInfo_;
    Weak<UTweenManager> tween_;
};

NAMED_ENUM(MilestoneRowLayout, FirstChoice, FirstChoiceTutorial, FirstChoiceRoyal, ChooseVariant,
           VariantChosen, VariantChosenRoyal, ReadyToClaim, ReadyToClaimRoyal, Claimed);

/// The variants of a milestone stage, under its stage row: the player picks one, and is paid the
/// chosen one once the stage is reached. Choosing a Gold variant, and changing a choice, need the
/// Gold pass. Its claim button stands only in the two ready looks, and its choose buttons not in
/// the claimed one, so the row checks neither the stage nor the claim itself.
class BattlePassMilestoneRow : public Component {
public:
    void init(const std::vector<BattlePassMilestoneVariantInfo>& variantInfos, int parentStage);
    void setTutorialMode(bool isTutorial);
    bool isSelectVariantMode() const;
    int milestoneStage() const { return milestoneStage_; }
    MilestoneRowLayout currentLayout() const { return currentLayout_; }
    const std::vector<Ref<BattlePassMilestoneVariant>>& variantWidgets() const {
        return variantWidgets_;
    }

    SignalVoid signalOnMilestoneVariantSelected;
    SignalVoid signalOnRoyalTicketRequested;

private:
    void configure(const Attributes& attributes) override;
    void showMilestoneVariants(const std::vector<BattlePassMilestoneVariantInfo>& variantInfos);
    void refreshMilestoneRowLayout();
    void setLayout(MilestoneRowLayout rowLayout);
    const std::string& getMilestoneVariantTemplate(bool isRoyal) const;
    void onRoyalTicketButtonClick();
    void onChooseVariantButtonClick();
    void onClaimButtonClick();
    void onMilestoneVariantClick(const Ref<BattlePassMilestoneVariant>& tile);
    void selectOnly(BattlePassMilestoneVariant& tile);

    Child<GGButton> royalTicketButton_{this, "royalTicketButton"};
    Child<GGButton> chooseVariantButton_{this, "chooseVariantButton"};
    Child<GGButton> chooseVariantRoyalButton_{this, "chooseVariantRoyalButton"};
    Child<GGButton> claimButton_{this, "claimButton"};
    Child<Table> variantsTable_{this, "variantsTable"};
    Child<StateLayout> milestoneRowLayout_{this, "milestoneRowLayout"};
    std::string freeVariantTemplate_ = "freeVariant";
    std::string royalVariantTemplate_ = "royalVariant";
    int milestoneStage_ = 0;
    std::vector<Ref<BattlePassMilestoneVariant>> variantWidgets_;
    Weak<BattlePassMilestoneVariant> selectedVariant_;
    MilestoneRowLayout currentLayout_ = MilestoneRowLayout::FirstChoice;
    bool isTutorialMode_ = false;
};
