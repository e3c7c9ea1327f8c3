#include "season/ui/battle_pass_milestones.h"

#include "app/widgets/gg_button.h"
#include "core/tween/tween_manager.h"
#include "platform/ui/table.h"
#include "season/ui/battle_pass_reward_pop_up.h"

#include <fmt/core.h>

REGISTER_COMPONENT(BattlePassMilestoneVariant);
REGISTER_COMPONENT(BattlePassMilestoneRow);

namespace {

BattlePassManager& manager() {
    return BattlePassManager::Instance();
}

bool hasGoldPass() {
    const BattlePassStatus* status = BattlePassManager::activeStatus();
    return status && status->isRoyalPassBought;
}

} // namespace

// A variant's tile

void BattlePassMilestoneVariant::configure(const Attributes& attributes) {
    attributes.read("activePrizeTilePosition", activePrizeTilePosition_);
}

void BattlePassMilestoneVariant::init(const BattlePassMilestoneVariantInfo& variantInfo,
                                      int variantId, UTweenManager& tweenManager) {
    rewardInfo_ = variantInfo;
    id_ = variantId;
    tween_ = &tweenManager;
    if (const Ref<ITransactionItem> item = firstTransactionItem(variantInfo.reward)) {
        prizeViewer_->init(item);
    }
    refreshLockIconState(variantInfo);
    selectButton_->signalOnClick().AddListener(
        this, [this] { signalOnClick.Invoke(Ref<BattlePassMilestoneVariant>(this)); });
}

void BattlePassMilestoneVariant::refreshLockIconState(
    const BattlePassMilestoneVariantInfo& variantInfo) {
    if (lockIcon_) {
        lockIcon_->setActive(variantInfo.isRoyal && !hasGoldPass());
    }
}

void BattlePassMilestoneVariant::stopTweens() {
    UTweenManager& tween = tween_ ? *tween_.lock() : UTweenManager::of(*this);
    tween.stopAllActions(*prizeTileNode_);
    tween.stopAllActions(*prizeTileFadeNode_);
    tween.stopAllActions(*slotTileFadeNode_);
}

void BattlePassMilestoneVariant::animate(bool framed, Vec2 tilePosition, float overlays) {
    stopTweens();
    selectedFrame_->setActive(framed);
    UTweenManager& tween = tween_ ? *tween_.lock() : UTweenManager::of(*this);
    tween.runAction(*prizeTileNode_, UTweenAction::MoveTo(ANIMATION_DURATION, tilePosition));
    tween.runAction(*prizeTileFadeNode_, UTweenAction::FadeToWidget(ANIMATION_DURATION, overlays));
    tween.runAction(*slotTileFadeNode_, UTweenAction::FadeToWidget(ANIMATION_DURATION, overlays));
}

void BattlePassMilestoneVariant::setSelectedLayoutAnimation() {
    animate(true, {0, 0}, 0);
}

void BattlePassMilestoneVariant::setUnselectedLayoutAnimation() {
    animate(false, activePrizeTilePosition_, 1);
}

void BattlePassMilestoneVariant::setActiveLayoutAnimation() {
    animate(false, activePrizeTilePosition_, 0);
}

void BattlePassMilestoneVariant::setClaimedLayout() {
    claimedIcon_->setActive(true);
}

void BattlePassMilestoneVariant::claimPrize() {
    setClaimedLayout();
    if (prizeViewer_->isInit()) {
        prizeViewer_->launchAnimation();
    }
}

// The row

void BattlePassMilestoneRow::configure(const Attributes& attributes) {
    attributes.read("freeVariantTemplate", freeVariantTemplate_);
    attributes.read("royalVariantTemplate", royalVariantTemplate_);
}

void BattlePassMilestoneRow::init(const std::vector<BattlePassMilestoneVariantInfo>& variantInfos,
                                  int parentStage) {
    milestoneStage_ = parentStage;
    showMilestoneVariants(variantInfos);
    refreshMilestoneRowLayout();
    royalTicketButton_->signalOnClick().AddListener(this, [this] { onRoyalTicketButtonClick(); });
    chooseVariantButton_->signalOnClick().AddListener(this,
                                                      [this] { onChooseVariantButtonClick(); });
    chooseVariantRoyalButton_->signalOnClick().AddListener(
        this, [this] { onChooseVariantButtonClick(); });
    claimButton_->signalOnClick().AddListener(this, [this] { onClaimButtonClick(); });
}

const std::string& BattlePassMilestoneRow::getMilestoneVariantTemplate(bool isRoyal) const {
    return isRoyal ? royalVariantTemplate_ : freeVariantTemplate_;
}

void BattlePassMilestoneRow::showMilestoneVariants(
    const std::vector<BattlePassMilestoneVariantInfo>& variantInfos) {
    UTweenManager& tween = UTweenManager::of(*this);
    for (int i = 0; i < static_cast<int>(variantInfos.size()); ++i) {
        const BattlePassMilestoneVariantInfo& info = variantInfos[i];
        const auto tile = instantiate<BattlePassMilestoneVariant>(
            getMilestoneVariantTemplate(info.isRoyal), *variantsTable_);
        tile->sceneObject().setName(fmt::format("variant{}", i));
        tile->init(info, i, tween);
        tile->signalOnClick.AddListener(this,
                                        [this](const Ref<BattlePassMilestoneVariant>& clicked) {
                                            onMilestoneVariantClick(clicked);
                                        });
        variantWidgets_.push_back(tile);
    }
    if (const BattlePassMilestone* entry = manager().getMilestoneStatus(milestoneStage_)) {
        for (const Ref<BattlePassMilestoneVariant>& tile : variantWidgets_) {
            if (tile->id() != entry->selectedVariant) {
                tile->setUnselectedLayoutAnimation();
                continue;
            }
            tile->setSelectedLayoutAnimation();
            if (entry->claimed) {
                tile->setClaimedLayout();
            }
            selectedVariant_ = tile.get();
        }
    }
    variantsTable_->reposition();
}

void BattlePassMilestoneRow::refreshMilestoneRowLayout() {
    const bool gold = hasGoldPass();
    const BattlePassMilestone* entry = manager().getMilestoneStatus(milestoneStage_);
    if (entry && entry->claimed) {
        setLayout(MilestoneRowLayout::Claimed);
    } else if (entry && manager().getCurrentStage() < milestoneStage_) {
        setLayout(gold ? MilestoneRowLayout::VariantChosenRoyal
                       : MilestoneRowLayout::VariantChosen);
    } else if (entry) {
        setLayout(gold ? MilestoneRowLayout::ReadyToClaimRoyal : MilestoneRowLayout::ReadyToClaim);
    } else if (isTutorialMode_) {
        setLayout(MilestoneRowLayout::FirstChoiceTutorial);
    } else {
        setLayout(gold ? MilestoneRowLayout::FirstChoiceRoyal : MilestoneRowLayout::FirstChoice);
    }
}

void BattlePassMilestoneRow::setLayout(MilestoneRowLayout rowLayout) {
    currentLayout_ = rowLayout;
    milestoneRowLayout_->setState(rowLayout);
}

void BattlePassMilestoneRow::setTutorialMode(bool isTutorial) {
    if (std::exchange(isTutorialMode_, isTutorial) == isTutorial) {
        return;
    }
    if (isTutorial) {
        setLayout(MilestoneRowLayout::FirstChoiceTutorial);
    } else {
        refreshMilestoneRowLayout();
    }
}

bool BattlePassMilestoneRow::isSelectVariantMode() const {
    return static_cast<int>(currentLayout_) <= static_cast<int>(MilestoneRowLayout::ChooseVariant);
}

void BattlePassMilestoneRow::selectOnly(BattlePassMilestoneVariant& tile) {
    for (const Ref<BattlePassMilestoneVariant>& other : variantWidgets_) {
        if (other.get() == &tile) {
            other->setSelectedLayoutAnimation();
        } else {
            other->setUnselectedLayoutAnimation();
        }
    }
}

void BattlePassMilestoneRow::onMilestoneVariantClick(const Ref<BattlePassMilestoneVariant>& tile) {
    if (tile->rewardInfo().isRoyal && !hasGoldPass()) {
        if (!isTutorialMode_) {
            signalOnRoyalTicketRequested.Invoke();
        }
        return;
    }
    if (!isSelectVariantMode()) {
        return;
    }
    manager().selectMilestonePrize(milestoneStage_, tile->id());
    selectedVariant_ = tile.get();
    selectOnly(*tile);
    refreshMilestoneRowLayout();
    signalOnMilestoneVariantSelected.Invoke();
}

void BattlePassMilestoneRow::onChooseVariantButtonClick() {
    if (!hasGoldPass()) {
        if (!isTutorialMode_) {
            signalOnRoyalTicketRequested.Invoke();
        }
        return;
    }
    setLayout(MilestoneRowLayout::ChooseVariant);
    for (const Ref<BattlePassMilestoneVariant>& tile : variantWidgets_) {
        tile->setActiveLayoutAnimation();
    }
}

void BattlePassMilestoneRow::onRoyalTicketButtonClick() {
    if (!hasGoldPass() && !isTutorialMode_) {
        signalOnRoyalTicketRequested.Invoke();
    }
}

void BattlePassMilestoneRow::onClaimButtonClick() {
    const Ref<BattlePassMilestoneVariant> tile = selectedVariant_.lock();
    if (!tile) {
        return;
    }
    BattlePassGiftRoute::giveMilestonePrize(tile->rewardInfo().reward, milestoneStage_,
                                            tile->rewardInfo().isRoyal);
    tile->claimPrize();
    setLayout(MilestoneRowLayout::Claimed);
}
