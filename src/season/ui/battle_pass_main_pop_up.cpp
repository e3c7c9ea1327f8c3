/*
 * Builds the season's list, pays the grand prize and decides where the list scrolls. Opening first
 * puts down empty places, the separator and the grand prize, then swaps places for real rows:
 * those in view at once, the rest over the next frames. When the pop-up is fully visible, the
 * remaining rows are built together, and either the milestone lesson starts or the list scrolls to
 * a chosen row. Taps and the end of the countdown leave as signals for the caller to act on.
 */
#include "season/ui/battle_pass_main_pop_up.h"

#include "app/scenes/map_scene.h"
#include "app/widgets/gg_button.h"
#include "core/text/translation.h"
#include "core/tween/tween_manager.h"
#include "economy/payments/product_id.h"
#include "framework/ui/ui_kit_extensions.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/table.h"
#include "season/ui/battle_pass_milestone_lesson.h"
#include "season/ui/battle_pass_milestones.h"
#include "season/ui/battle_pass_reward_pop_up.h"
#include "tutorials/tutorial_manager.h"

#include <fmt/core.h>

REGISTER_COMPONENT(GrandPrize);
REGISTER_COMPONENT(BattlePassMainPopUp);

namespace {

BattlePassManager& manager() {
    return BattlePassManager::Instance();
}

} // namespace

// The grand prize

void GrandPrize::init(BattlePassMainPopUp& popUp) {
    battlePassMainPopUp_ = &popUp;
    // Scaled to nothing until the box has opened; the animation brings it to full size.
    prizeViewer_->sceneObject().setScale(0);
    claimButton_->signalOnClick().AddListener(this, [this] { onClaim(); });
    setClaimBtnState();
}

void GrandPrize::setClaimBtnState() {
    claimButton_->sceneObject().setActive(manager().isGrandPrizeReadyToTake());
}

void GrandPrize::onClaim() {
    // Asked again at the tap, since the button's state dates from the last refresh.
    if (!manager().isGrandPrizeReadyToTake()) {
        return;
    }
    // Drawn once and kept, so that the prize granted and the prize shown are the same. The viewer
    // shows its first item only.
    const TransactionBenefit prize = manager().getRandomGrandPrize();
    // Granted before the animation, so a pop-up closed halfway through does not cost the player
    // the prize.
    BattlePassGiftRoute::giveGrandPrize(prize);
    prizeViewer_->init(firstTransactionItem(prize));
    setClaimBtnState();
    showPrizeAnimation();
}

Task<void> GrandPrize::showPrizeAnimation() {
    // Holds the component through the waits below; its scene object may still go, hence the checks
    // after them.
    const Ref<GrandPrize> self(this);
    UTweenManager& tween = UTweenManager::of(*this);
    // Each step runs only if the one before it returned true: the box swells for 0.1 s, shrinks
    // away for 0.3 s, and the prize grows for 0.4 s. A step cut short ends the show, and the
    // pop-up is then not told to hide.
    const bool shown =
        co_await tween.runActionAsync(*boxSprite_,
                                      UTweenAction::ScaleTo(0.1f, 1.2f).eased(Easing::EaseIn)) &&
        co_await tween.runActionAsync(*boxSprite_,
                                      UTweenAction::ScaleTo(0.3f, 0).eased(Easing::EaseOut)) &&
        co_await tween.runActionAsync(*prizeViewer_,
                                      UTweenAction::ScaleTo(0.4f, 1).eased(Easing::EaseIn));
    if (!shown || isGone()) {
        co_return;
    }
    if (prizeViewer_->isInit()) {
        co_await prizeViewer_->launchAnimation();
    }
    if (battlePassMainPopUp_) {
        battlePassMainPopUp_->onGrandPrizeShown();
    }
}

// The pop-up

void BattlePassMainPopUp::createPopUp(Callback<void(BattlePassMainPopUp&)> callback,
                                      CallbackVoid onDropped) {
    GameScene* scene = GameScene::activeScene();
    if (!scene || !manager().getActiveBattlePassEvent()) {
        return onDropped ? onDropped() : void();
    }
    openPopUp<BattlePassMainPopUp>(
        *scene, "BattlePassMainPopUp",
        [callback](BattlePassMainPopUp& popUp) {
            popUp.init();
            callback(popUp);
        },
        std::move(onDropped));
}

void BattlePassMainPopUp::configure(const Attributes& attributes) {
    PopUp::configure(attributes);
    attributes.read("battlePassMainPopUpOneRowTemplate", battlePassMainPopUpOneRowTemplate_);
    attributes.read("grandPrizeContainerTemplate", grandPrizeContainerTemplate_);
    attributes.read("separatorTemplate", separatorTemplate_);
    attributes.read("milestoneRowTemplate", milestoneRowTemplate_);
}

BattlePassActive BattlePassMainPopUp::currentBattlePassActive() {
    const BattlePassStatus* status = BattlePassManager::activeStatus();
    // With no season status the look is that of an inactive pass.
    return status && status->isRoyalPassBought ? BattlePassActive::Active
                                               : BattlePassActive::Inactive;
}

void BattlePassMainPopUp::init() {
    const Ref<BattlePassSeason> season = manager().getActiveBattlePassEvent();
    setTitle(season->battlePassDisplayName());
    // Must come before the rows are laid out, because the separator goes under this stage.
    currentStage_ = manager().getCurrentStage();
    infoButton_->signalOnClick().AddListener(this, [this] { onInfoClick.Invoke(); });
    goldenTicketButton_->signalOnClick().AddListener(this,
                                                     [this] { onGoldenTicketClick.Invoke(); });
    goldenTicketActivateButton_->signalOnClick().AddListener(
        this, [this] { onGoldenTicketClick.Invoke(); });
    startTimer();
    goldenTicketStateLayout_->setState(currentBattlePassActive());
    initPurchaseButton(*season);
    initRows();
    // Read before the opening is recorded, so this pop-up goes on treating itself as the first one
    // for its later choice of scroll.
    isOnceOpened_ = manager().isOnceOpened();
    if (!isOnceOpened_) {
        manager().activateFirstTimeOpening();
    }
    // The table must be laid out before anything is centred or measured, since both use world
    // positions.
    prizesTable_->reposition();
    // The first opening starts at the grand prize and later travels to the first row. It is
    // skipped when the milestone lesson can start, as the lesson ends with a scroll of its own.
    if (!isOnceOpened_ && !canStartMilestoneTutorial() && grandPrizeObject_) {
        UiKitExtensions::centerOn(*scroll_, grandPrizeObject_->sceneObject().worldPosition());
    }
    // Comes after the centring, which decides which places overlap the view.
    buildRowsInView();
    startRoutine(buildRowsOutOfView());
    manager().onPopUpShown();
}

void BattlePassMainPopUp::startTimer() {
    timer_->signalOnTimeUp.AddListener(this, [this] {
        hide();
        signalOnTimeUp.Invoke();
    });
    timer_->startTimer(manager().getEnd());
}

void BattlePassMainPopUp::initPurchaseButton(const BattlePassSeason& season) {
    const auto price = ProductId::priceById(season.paymentProduct());
    // If the product has no known price, the first line of the button is empty and the word stays
    // on the second.
    goldenTicketButton_->setButtonText((price ? price->ToString() : std::string()) + "\n" +
                                       Translation::_("Activate"));
}

void BattlePassMainPopUp::initRows() {
    // Taken once, so rows built in later frames get the same look as the first ones.
    activeLook_ = currentBattlePassActive();
    // For a milestone at stage 3 that is also the current stage, the order is "stage3",
    // "milestone3", separator, "stage4". The separator and the grand prize are built whole and are
    // not part of the list of rows to come.
    for (int stage = 0; stage < manager().getRewardQuantity(); ++stage) {
        holdPlace(stage, false);
        const BattlePassRewardsInfo* info = manager().getBattlePassRewardInfo(stage);
        if (info && info->isMilestone()) {
            holdPlace(stage, true);
        }
        if (stage == currentStage_) {
            const auto separator =
                instantiate<BattlePassSeparator>(separatorTemplate_, *prizesTable_);
            separator->sceneObject().setName("separator");
            separator->init(currentStage_);
        }
    }
    initGrandPrize();
    // The first of each kind is built now, and the places of the others take its size.
    std::optional<Vec2> rowSize;
    std::optional<Vec2> milestoneSize;
    for (ListRow& row : listRows_) {
        std::optional<Vec2>& size = row.isMilestone ? milestoneSize : rowSize;
        if (!size) {
            buildRow(row);
            const Component& built = row.isMilestone ? static_cast<Component&>(*row.milestone)
                                                     : static_cast<Component&>(*row.row);
            size = built.sceneObject().asWidget()->size();
        } else {
            // With the size of a real row, the place lets the table reach its full height early,
            // and swapping it later does not shift its neighbours.
            row.place->setSize(*size);
        }
    }
}

void BattlePassMainPopUp::holdPlace(int stage, bool isMilestone) {
    const std::string name = fmt::format("{}{}", isMilestone ? "milestone" : "stage", stage);
    listRows_.push_back({stage, isMilestone, prizesTable_->addChild<Widget>(name)});
}

void BattlePassMainPopUp::buildRow(ListRow& row) {
    if (row.isBuilt()) {
        return;
    }
    const std::string& name = row.place->name();
    SceneObject* built = nullptr;
    if (row.isMilestone) {
        row.milestone = instantiate<BattlePassMilestoneRow>(milestoneRowTemplate_, *prizesTable_);
        // The info is used without a check: a milestone place is made only for a stage whose info
        // exists and is a milestone.
        row.milestone->init(*manager().getBattlePassRewardInfo(row.stage)->milestoneVariants,
                            row.stage);
        row.milestone->signalOnRoyalTicketRequested.AddListener(
            this, [this] { onRoyalTicketRequested(); });
        built = &row.milestone->sceneObject();
    } else {
        row.row = instantiate<BattlePassOneRow>(battlePassMainPopUpOneRowTemplate_, *prizesTable_);
        row.row->initRow(*this, activeLook_, row.stage);
        built = &row.row->sceneObject();
    }
    built->setName(name);
    // Gives the row the place's position among the table's children; the grand prize and later
    // places are already there, so building order must not decide it.
    built->setSiblingIndex(row.place->siblingIndex());
    // Out of the list at once: the table places only active children.
    row.place->setActive(false);
    row.place->destroy();
}

void BattlePassMainPopUp::buildRowsInView() {
    const Rect view = scroll_->worldRect();
    for (ListRow& row : listRows_) {
        if (row.place->worldRect().overlaps(view)) {
            buildRow(row);
        }
    }
}

Routine BattlePassMainPopUp::buildRowsOutOfView() {
    // By index: `buildAllRows` may empty the list between two frames.
    size_t coming = 0;
    while (coming < listRows_.size()) {
        // Waits before the first batch too, so the opening frame carries only the rows in view.
        // Rows already built do not count towards the four: ten left to build take three frames,
        // as 4, 4 and 2.
        co_yield NextFrame{};
        for (int built = 0; built < ROWS_A_FRAME && coming < listRows_.size(); ++coming) {
            if (!listRows_[coming].isBuilt()) {
                buildRow(listRows_[coming]);
                ++built;
            }
        }
    }
    // If the rows were all built during a wait, the list is empty here and nothing is added twice.
    collectBuiltRows();
}

void BattlePassMainPopUp::buildAllRows() {
    for (ListRow& row : listRows_) {
        buildRow(row);
    }
    collectBuiltRows();
}

// Every row must be built by now. The order of the list is kept and each stage has one ordinary
// row, so the index in `prizesRows_` equals the stage.
void BattlePassMainPopUp::collectBuiltRows() {
    for (const ListRow& row : listRows_) {
        if (row.isMilestone) {
            milestoneRows_.push_back(row.milestone);
        } else {
            prizesRows_.push_back(row.row);
        }
    }
    listRows_.clear();
}

void BattlePassMainPopUp::initGrandPrize() {
    const auto grandPrize = instantiate<GrandPrize>(grandPrizeContainerTemplate_, *prizesTable_);
    grandPrize->sceneObject().setName("grandPrize");
    grandPrize->init(*this);
    grandPrizeObject_ = grandPrize;
}

void BattlePassMainPopUp::selectRowToCenterScroll() {
    if (!isOnceOpened_) {
        if (prizesRows_.empty()) {
            Log::error("Prizes rows are missing. Scroll to first row is aborted");
            return;
        }
        centerRow_ = &prizesRows_.front()->sceneObject();
        return;
    }
    for (size_t i = 0; i < prizesRows_.size(); ++i) {
        const int stage = prizesRows_[i]->stage();
        // The first stage with a reward to take, free or Gold, wins over the current stage. If it
        // is the very first row, no target is set and the list stays where it is.
        if (manager().getBattlePassButtonStatePassFree(stage) == BattlePassState::ReadyToTake ||
            manager().getBattlePassButtonStatePassRoyal(stage) == BattlePassState::ReadyToTake) {
            if (i > 0) {
                centerRow_ = &prizesRows_[i]->sceneObject();
            }
            return;
        }
    }
    if (currentStage_ != 0 && currentStage_ < static_cast<int>(prizesRows_.size())) {
        centerRow_ = &prizesRows_[currentStage_]->sceneObject();
    }
    // Overrides the row chosen above at the last stage: with 30 stages, stage 29 leads to the
    // grand prize. A reward still to be taken has already returned before this.
    if (manager().getCurrentStage() + 1 == manager().getRewardQuantity() && grandPrizeObject_) {
        centerRow_ = &grandPrizeObject_->sceneObject();
    }
}

bool BattlePassMainPopUp::canStartMilestoneTutorial() const {
    return !manager().getUnselectedMilestoneStages().empty() &&
           TutorialManager::Instance().TutorialBattlePassMilestone->canStart();
}

bool BattlePassMainPopUp::tryStartMilestoneTutorial() {
    MapScene* map = MapScene::active();
    // The lesson runs only over the map, so the same pop-up opened on a board just scrolls.
    if (!map || map != GameScene::activeScene() || !canStartMilestoneTutorial()) {
        return false;
    }
    const std::vector<const BattlePassRewardsInfo*> stages =
        manager().getUnselectedMilestoneStages();
    if (stages.empty()) {
        return false;
    }
    milestoneLesson_ = makeRef<Tutorial_BattlePassMilestone>();
    milestoneLesson_->startTutorial(*map, *this, {stages.front()->stage});
    return true;
}

void BattlePassMainPopUp::onPopUpFullyVisible() {
    // The choice of row and the scroll read `prizesRows_`, which stays empty until every row is
    // built.
    buildAllRows();
    selectRowToCenterScroll();
    if (!tryStartMilestoneTutorial()) {
        scrollToCenterRow();
    }
}

Task<void> BattlePassMainPopUp::scrollToCenterRow() {
    const Ref<BattlePassMainPopUp> self(this);
    if (!centerRow_) {
        co_return;
    }
    if (!isOnceOpened_) {
        co_await delayMs(DELAY_BEFORE_SCROLL_MS);
    }
    // Checked after the wait, during which the pop-up may have closed. Two rows are needed to
    // measure the spacing.
    if (isGone() || hideStarted() || !centerRow_ || prizesRows_.size() < 2) {
        co_return;
    }
    // Aims one row further down, which leaves the chosen row just above the centre. With rows at y
    // 900 and 780 the spacing is 120, and a row at 540 gives a target of 420.
    const float spacing = prizesRows_[0]->sceneObject().worldPosition().y -
                          prizesRows_[1]->sceneObject().worldPosition().y;
    const Vec2 target = centerRow_->worldPosition() - Vec2{0, spacing};
    UiKitExtensions::smoothCenterOnAsync(*scroll_, target, SLOW_SCROLL_STRENGTH);
}

Task<void> BattlePassMainPopUp::onMilestoneTutorialEnd() {
    const Ref<BattlePassMainPopUp> self(this);
    if (prizesRows_.empty() || !grandPrizeObject_) {
        co_return;
    }
    co_await delayMs(200);
    // The grand prize is held weakly, so it is checked again after the wait.
    if (isGone() || !grandPrizeObject_) {
        co_return;
    }
    co_await UiKitExtensions::smoothCenterOnAsync(*scroll_, grandPrizeObject_->sceneObject(),
                                                  SLOW_SCROLL_STRENGTH);
    co_await delayMs(500);
    if (isGone()) {
        co_return;
    }
    co_await UiKitExtensions::smoothCenterOnAsync(*scroll_, prizesRows_.front()->sceneObject(),
                                                  SLOW_SCROLL_STRENGTH);
}

void BattlePassMainPopUp::onRoyalTicketRequested() {
    if (!manager().isRoyalActive()) {
        onGoldenTicketClick.Invoke();
    }
}

void BattlePassMainPopUp::onGrandPrizeShown() {
    // If the countdown or the player has already begun to hide the pop-up, the signal is not sent
    // as well.
    if (!hideStarted()) {
        hide();
        signalOnGrandPrizeTaken.Invoke();
    }
}
