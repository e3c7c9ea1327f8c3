/*
 * Runs one battle pass season at a time: it picks a season whose window is open, writes a fresh
 * status, turns merges into stages, pays prizes and closes the season. The progress lives in the
 * status in the player's record, while `activeBattlePass_` is the season object which that status
 * names, set again at player updates. Points are not stored; they are the player's total merges
 * less the total at the start. A prize is paid through `grant` first and marked in the status
 * right after, and the marks decide what can still be taken.
 */
#include "season/battle_pass_manager.h"

#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "app/config/game_features.h"
#include "app/events/event_window.h"
#include "app/notifications/push_notifications_manager.h"
#include "app/scenes/in_game_event_info.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/pending/record_change.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "core/util/u_random.h"
#include "economy/energy/energy_manager.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/balances_manager.h"

#include <algorithm>
#include <fmt/core.h>

namespace {

// Needs a current player. Code that may run without one goes through `activeStatus`, which checks.
PlayerBattlePass& record() {
    return *Api::Instance().currentPlayer()->ongoingEvents.battlePassEvent;
}

/// Names the reward of the running season, as "battle-pass-season-pass-3-2026:stage.4.gold", for
/// the backend to pay each once.
void grant(const TransactionBenefit& benefit, std::string_view reward) {
    const auto& status = record().activeBattlePass;
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, benefit, RefererCategory::BattlePass, {},
        fmt::format("{}:{}", status ? status->eventId : "", reward));
}

// The count of merges comes from analytics. Without it this is null, points read as 0 and the pins
// are not updated.
Ref<AccumulatedUserInfo> userInfo() {
    return AnalyticsManager::hasInstance() ? AnalyticsManager::Instance().userInfo() : nullptr;
}

} // namespace

BattlePassManager::BattlePassManager() : eventsFactories_(makeBattlePassFactories()) {}

void BattlePassManager::init() {
    Api::Instance().playerUpdate.subscribe(
        LocalApi::ManagersContext(), {this, [this](const Ref<Player>&) { onPlayerUpdated(); }});
    if (AnalyticsManager::hasInstance()) {
        AnalyticsManager::Instance().onUserInfoInitialized.subscribe(
            LocalApi::ManagersContext(), {this, [this] { updatePinStatus(); }});
    }
    if (const Ref<IMergeTableController> board =
            MergeTablesManager::Instance().getMainTableController()) {
        // Points follow the merge count and not the status, so a stage can be reached without a
        // change of the record. The main board's changes make the pins count again.
        board->onItemsOnTableChanged().subscribe(LocalApi::ManagersContext(),
                                                 {this, [this](int) { updatePinStatus(); }});
    }
    // Run once directly, so that the state is right even if the player's record was there before
    // the subscription.
    onPlayerUpdated();
}

bool BattlePassManager::isFeatureEnabled() {
    return GameFeatures::battlePassFeature();
}

// A status can be present with `isActive` false, so a non-null result does not mean that a season
// runs. The pointer leads into the player's record: ask again after a change rather than keep it.
const BattlePassStatus* BattlePassManager::activeStatus() {
    const Ref<Player> player = Api::Instance().currentPlayer();
    if (!player) {
        return nullptr;
    }
    auto& status = player->ongoingEvents.battlePassEvent->activeBattlePass;
    return status ? &*status : nullptr;
}

void BattlePassManager::saveStatus(const BattlePassStatus& status) {
    ApiPendingActions::Instance().addAction(makeRef<BattlePassSetStatus>(status),
                                            PendingActionMode::SaveLater);
}

void BattlePassManager::changeStatus(const std::function<void(BattlePassStatus&)>& change) {
    // Without a status the change is dropped silently. Code that must know whether it was made
    // asks `activeStatus` first.
    if (const BattlePassStatus* status = activeStatus()) {
        changeRecord<BattlePassSetStatus>(*status, PendingActionMode::SaveLater, change);
    }
}

void BattlePassManager::onPlayerUpdated() {
    // The season object is set before the two calls at the end, because both ask
    // `isBattlePassActive`, which needs it. With no active status the last object stays in place,
    // so its presence alone does not mean that a season runs.
    if (const BattlePassStatus* status = activeStatus(); status && status->isActive) {
        activeBattlePass_ = getOrCreateEvent(status->eventId);
        if (activeBattlePass_) {
            updatePinStatus();
        }
    }
    tryToActivateGoldPass();
    addMaxEnergyIfNeeded();
}

// Seasons

Ref<BattlePassSeason> BattlePassManager::getOrCreateEvent(const std::string& eventId) {
    // One object for each id, so everyone who asks for a season shares it. An unknown id is not
    // cached and gives null each time.
    if (const auto cached = battlePassCache_.find(eventId); cached != battlePassCache_.end()) {
        return cached->second;
    }
    const BattlePassSeasonFactory* factory = getFactory(eventId);
    if (!factory) {
        return nullptr;
    }
    return battlePassCache_[eventId] = factory->getBattlePassEvent();
}

const BattlePassSeasonFactory* BattlePassManager::getFactory(std::string_view eventId) const {
    const auto found = std::ranges::find_if(eventsFactories_, [eventId](const auto& factory) {
        return factory.battlePassId() == eventId;
    });
    return found == eventsFactories_.end() ? nullptr : &*found;
}

std::vector<std::string> BattlePassManager::getBattlePassEventIds() const {
    std::vector<std::string> ids;
    for (const BattlePassSeasonFactory& factory : eventsFactories_) {
        ids.push_back(factory.battlePassId());
    }
    return ids;
}

bool BattlePassManager::isBattlePassActive() const {
    if (!isFeatureEnabled() || !activeBattlePass_) {
        return false;
    }
    // Asked at every change of the record: the season's own factory, if it still bears its id.
    const auto own = std::ranges::find(eventsFactories_, activeBattlePass_->seasonNumber(),
                                       &BattlePassSeasonFactory::seasonNumber);
    const BattlePassSeasonFactory* factory =
        own != eventsFactories_.end() && own->battlePassId() == activeBattlePass_->battlePassId()
            ? &*own
            : getFactory(activeBattlePass_->battlePassId());
    const BattlePassStatus* status = activeStatus();
    // The clock is not asked here. A season past its end can still count as active, and its prizes
    // can still be paid, until `stopActiveBattlePass` clears `isActive`.
    return factory && factory->isFeatureEnabled() && status && status->isActive;
}

Ref<BattlePassSeason> BattlePassManager::getActiveBattlePassEvent() const {
    // Every season object sees the one status, so the running one is the one it names.
    return isBattlePassActive() ? activeBattlePass_ : nullptr;
}

const std::vector<BattlePassRewardsInfo>& BattlePassManager::stages() const {
    static const std::vector<BattlePassRewardsInfo> none;
    return activeBattlePass_ ? activeBattlePass_->getPrizesList() : none;
}

// Points and stages

int BattlePassManager::getMergesMadeForEvent() const {
    const Ref<AccumulatedUserInfo> info = userInfo();
    const BattlePassStatus* status = activeStatus();
    // With 1200 merges at the start and 1350 now, this gives 150 points.
    return info && status ? info->mergedItems - status->startMergesAmount : 0;
}

int BattlePassManager::getCurrentStage() const {
    // Each row's requirement comes on top of the rows before it. With rows of 0, 10 and 20 the
    // stages begin at 0, 10 and 30 points, so 15 points give stage 1. The result serves as an
    // index into `stages` elsewhere, so each row's `stage` must equal its position. It is 0 even
    // while the first row's own requirement is not met.
    const int points = getMergesMadeForEvent();
    int sum = 0;
    int current = 0;
    for (const BattlePassRewardsInfo& row : stages()) {
        sum += row.pointsRequired;
        if (points >= sum) {
            current = row.stage;
        }
    }
    return current;
}

int BattlePassManager::getRewardQuantity() const {
    return static_cast<int>(stages().size());
}

const BattlePassRewardsInfo* BattlePassManager::getBattlePassRewardInfo(int id) const {
    return id >= 0 && id < getRewardQuantity() ? &stages()[id] : nullptr;
}

int BattlePassManager::getPointRequiredById(int id) const {
    const BattlePassRewardsInfo* row = getBattlePassRewardInfo(id);
    return row ? row->pointsRequired : 0;
}

int BattlePassManager::getNeededPointsForStage(int stage) const {
    // The sum includes the stage itself: with rows of 0, 10 and 20, stage 2 needs 30. A stage
    // outside the list needs 0, so `isEnoughPoints` alone does not show that a stage exists.
    if (stage < 0 || stage >= getRewardQuantity()) {
        return 0;
    }
    int sum = 0;
    for (int row = 0; row <= stage; ++row) {
        sum += stages()[row].pointsRequired;
    }
    return sum;
}

bool BattlePassManager::isEnoughPoints(int stage) const {
    return getMergesMadeForEvent() >= getNeededPointsForStage(stage);
}

bool BattlePassManager::isBattlePassDone() const {
    // Stages count from 0, so with 30 rows the last one is 29. An empty list is never done, as 0 +
    // 1 is not 0.
    return getCurrentStage() + 1 == getRewardQuantity();
}

int BattlePassManager::getActivePointProgressBar() const {
    // After the last stage the bar counts towards the grand prize instead.
    if (isBattlePassDone()) {
        return getMergesForGrandPrize();
    }
    const int stage = getCurrentStage();
    const int points = getMergesMadeForEvent();
    // Points since the current stage began: with rows of 0, 10 and 20, 15 points show as 5. At
    // stage 0 nothing is subtracted, or a first row that needs 5 would show 3 points as -2.
    return stage >= 1 ? points - getNeededPointsForStage(stage) : points;
}

int BattlePassManager::getMergesForGrandPrize() const {
    const BattlePassStatus* status = activeStatus();
    if (!status) {
        return 0;
    }
    // What lies beyond the last stage, less what the grand prizes already taken have used up. With
    // 75 points, 30 needed for the last stage and one prize taken, this is 45 less
    // `MERGES_FOR_GRAND_PRIZE`. The rest carries over to the next prize.
    return getMergesMadeForEvent() - getNeededPointsForStage(getCurrentStage()) -
           status->grandPrizeTaken * MERGES_FOR_GRAND_PRIZE;
}

bool BattlePassManager::isGrandPrizeReadyToTake() const {
    return isBattlePassDone() && getMergesForGrandPrize() >= MERGES_FOR_GRAND_PRIZE;
}

BattlePassState BattlePassManager::getBattlePassButtonStatePassFree(int id) const {
    const BattlePassStatus* status = activeStatus();
    if (!status) {
        return BattlePassState::Available;
    }
    if (status->hasPrize(id, false)) {
        return BattlePassState::Taken;
    }
    // `Available` also stands for a stage not reached yet. The second test matters at stage 0,
    // which is the current stage from the start: if it needs 5 points, 3 points must not make it
    // ready.
    return getCurrentStage() >= id && isEnoughPoints(id) ? BattlePassState::ReadyToTake
                                                         : BattlePassState::Available;
}

BattlePassState BattlePassManager::getBattlePassButtonStatePassRoyal(int id) const {
    const BattlePassStatus* status = activeStatus();
    // Without the royal pass even a reached stage stays `Available`, so `updatePinStatus` does not
    // count it as a reward waiting.
    if (!status || !status->isRoyalPassBought) {
        return BattlePassState::Available;
    }
    if (status->hasPrize(id, true)) {
        return BattlePassState::Taken;
    }
    return getCurrentStage() >= id && isEnoughPoints(id) ? BattlePassState::ReadyToTake
                                                         : BattlePassState::Available;
}

bool BattlePassManager::isRoyalActive() const {
    const BattlePassStatus* status = activeStatus();
    return status && status->isRoyalPassBought;
}

std::optional<EventWindow> BattlePassManager::seasonWindow() const {
    const BattlePassStatus* status = activeStatus();
    // The start comes from the record and the length from the season object. If either is missing,
    // or the backend's time is not valid yet, there is no window: `getEnd` then gives `Unknown`
    // and `isBattlePassTimeEnded` answers true.
    if (!activeBattlePass_ || !status || !BackendTime::isTimeValid()) {
        return std::nullopt;
    }
    return EventWindow{status->startTime, activeBattlePass_->battlePassDuration()};
}

BackendTime BattlePassManager::getEnd() const {
    const std::optional<EventWindow> window = seasonWindow();
    return window ? window->end() : BackendTime::Unknown;
}

bool BattlePassManager::isBattlePassTimeEnded() const {
    // Over from the end's own millisecond; with no season running, over as well.
    const std::optional<EventWindow> window = seasonWindow();
    return !window || window->hasEnded(BackendTime::BackendNow());
}

bool BattlePassManager::canGiveDailyPrize() const {
    const BattlePassStatus* status = activeStatus();
    return status && BackendTime::isTimeValid() && status->isRoyalPassBought &&
           EventWindow::mayReturnNextDay(status->dailyPrizeTakenTime, BackendTime::BackendNow());
}

// The pop-up

bool BattlePassManager::isOnceOpened() const {
    const BattlePassStatus* status = activeStatus();
    return status && status->isFirstTimeOpened;
}

void BattlePassManager::activateFirstTimeOpening() {
    changeStatus([](BattlePassStatus& status) { status.isFirstTimeOpened = true; });
}

// Milestones

const BattlePassMilestone* BattlePassManager::getMilestoneStatus(int milestoneStage) const {
    const BattlePassStatus* status = activeStatus();
    return status ? status->findMilestone(milestoneStage) : nullptr;
}

std::vector<const BattlePassRewardsInfo*> BattlePassManager::getMilestoneStages() const {
    std::vector<const BattlePassRewardsInfo*> milestones;
    for (const BattlePassRewardsInfo& row : stages()) {
        if (row.isMilestone()) {
            milestones.push_back(&row);
        }
    }
    return milestones;
}

std::vector<const BattlePassRewardsInfo*> BattlePassManager::getUnselectedMilestoneStages() const {
    std::vector<const BattlePassRewardsInfo*> unselected = getMilestoneStages();
    // An entry in the status is made when a variant is chosen, so a milestone without one is still
    // open to choose.
    std::erase_if(unselected, [this](const BattlePassRewardsInfo* row) {
        return getMilestoneStatus(row->stage) != nullptr;
    });
    return unselected;
}

void BattlePassManager::selectMilestonePrize(int milestoneStage, int milestoneVariant) {
    changeStatus([&](BattlePassStatus& status) {
        // Choosing again overwrites the variant in the same entry, so a stage does not get a
        // second one. The variant is stored as given; `stopActiveBattlePass` checks its range
        // before paying.
        BattlePassMilestone* milestone = status.findMilestone(milestoneStage);
        if (!milestone) {
            milestone = &status.milestones.emplace_back(BattlePassMilestone{milestoneStage});
        }
        milestone->selectedVariant = milestoneVariant;
    });
}

// Changes

bool BattlePassManager::canStart(const BattlePassSeasonFactory& factory) const {
    // A season in the list of finished ones does not start again, even while its window is still
    // open.
    if (!BackendTime::isTimeValid() || record().isFinished(factory.battlePassId()) ||
        !factory.canStart()) {
        return false;
    }
    // From the window's first millisecond up to its finish, which is outside.
    return EventWindow::between(factory.startBattlePassMinDate(), factory.battlePassFinishDate())
        .isRunning(BackendTime::BackendNow());
}

const BattlePassSeasonFactory* BattlePassManager::chooseNextBattlePass() const {
    if (!BackendTime::isTimeValid() || isBattlePassActive()) {
        return nullptr;
    }
    // If several windows are open, the first in the order of the factories wins.
    const auto found = std::ranges::find_if(
        eventsFactories_, [this](const auto& factory) { return canStart(factory); });
    return found == eventsFactories_.end() ? nullptr : &*found;
}

Ref<BattlePassSeason> BattlePassManager::startNewBattlePass() {
    if (!isFeatureEnabled() || isBattlePassActive()) {
        return nullptr;
    }
    const BattlePassSeasonFactory* factory = chooseNextBattlePass();
    if (!factory) {
        return nullptr;
    }
    const std::string eventId = factory->battlePassId();
    forceStartNewBattlePass(eventId);
    return getOrCreateEvent(eventId);
}

void BattlePassManager::forceStartNewBattlePass(const std::string& eventId) {
    // None of the checks of `canStart` apply here; only an unknown id stops it. The new status
    // replaces the old one whole, with its points and marks, so an earlier season has to be closed
    // by `stopActiveBattlePass` beforehand if its prizes are to be paid.
    const Ref<BattlePassSeason> season = getOrCreateEvent(eventId);
    if (!season) {
        return;
    }
    const Ref<AccumulatedUserInfo> info = userInfo();
    BattlePassStatus status;
    status.eventId = eventId;
    status.isActive = true;
    status.startTime = BackendTime::BackendNow();
    status.startMergesAmount = info ? info->mergedItems : 0;
    // Counts as taken at the start, so the first daily prize comes on a later day and not at once.
    status.dailyPrizeTakenTime = status.startTime;
    // Saved before the signal and the notifications: both work from the running season, and
    // `getEnd` takes the start time from the record.
    saveStatus(status);
    signalOnBattlePassStart.emit();
    if (AnalyticsManager::hasInstance()) {
        AnalyticsManager::Instance().logInGameEventStart({eventId, eventId});
    }
    scheduleBattlePassNotifications();
}

// Pays what was reached and not taken, stage by stage, and only then closes the season, since the
// stage and the marks are read from its status. The result is all that was paid, merged into one
// benefit, or nothing if no prize was left. Daily and grand prizes are not part of it.
std::optional<TransactionBenefit> BattlePassManager::stopActiveBattlePass() {
    std::vector<TransactionBenefit> paid;
    const bool royal = isRoyalActive();
    for (int stage = 0; stage <= getCurrentStage(); ++stage) {
        const BattlePassRewardsInfo* row = getBattlePassRewardInfo(stage);
        // Fetched again for each stage, and once more before the royal prize, because `givePrize`
        // changes the status in between.
        const BattlePassStatus* status = activeStatus();
        if (!row || !status) {
            continue;
        }
        if (!status->hasPrize(stage, false)) {
            givePrize(row->rewardPassFree, stage, false);
            paid.push_back(row->rewardPassFree);
        }
        if (royal && !activeStatus()->hasPrize(stage, true)) {
            givePrize(row->rewardPassRoyal, stage, true);
            paid.push_back(row->rewardPassRoyal);
        }
        const BattlePassMilestone* milestone = getMilestoneStatus(stage);
        // A milestone is paid only if a variant was chosen and lies inside the row's list, as it
        // is used as an index below. Without a choice nothing is paid for it.
        if (row->isMilestone() && milestone && !milestone->claimed &&
            milestone->selectedVariant >= 0 &&
            milestone->selectedVariant < static_cast<int>(row->milestoneVariants->size())) {
            const BattlePassMilestoneVariantInfo& variant =
                (*row->milestoneVariants)[milestone->selectedVariant];
            giveMilestonePrize(variant.reward, stage, variant.isRoyal);
            paid.push_back(variant.reward);
        }
    }
    if (const BattlePassStatus* status = activeStatus()) {
        // A copy, because the status it comes from is changed on the next line and the id is still
        // needed for the list of finished seasons.
        const std::string eventId = status->eventId;
        changeStatus([](BattlePassStatus& changed) { changed.isActive = false; });
        // The action takes the whole list and not just the new entry, so the earlier seasons are
        // copied along. They are what `canStart` checks.
        std::vector<BattlePassPastEvent> finished = record().finishedEvents;
        finished.push_back({eventId, BackendTime::BackendNow()});
        ApiPendingActions::Instance().addAction(makeRef<BattlePassFinishEvent>(finished),
                                                PendingActionMode::SaveImmediately);
        signalOnBattlePassFinish.emit();
    }
    if (paid.empty()) {
        return std::nullopt;
    }
    return BonusGiftExtensions::mergeBenefits(paid);
}

void BattlePassManager::givePrize(const TransactionBenefit& benefit, int stage, bool isRoyal) {
    // Does not ask whether the prize was already taken; callers check `hasPrize` or the button's
    // state first.
    grant(benefit, fmt::format("stage.{}.{}", stage, isRoyal ? "gold" : "free"));
    changeStatus([&](BattlePassStatus& status) {
        (isRoyal ? status.prizesGotGold : status.prizesGot).push_back(stage);
    });
    if (activeBattlePass_ && AnalyticsManager::hasInstance()) {
        // Stages are logged from 1, so stage 4 goes out as 5.
        AnalyticsManager::Instance().logBattlePassCompleted(activeBattlePass_->battlePassId(),
                                                            false, stage + 1, isRoyal);
    }
}

void BattlePassManager::giveMilestonePrize(const TransactionBenefit& benefit, int milestoneStage,
                                           bool isRoyal) {
    if (!activeStatus()) {
        return;
    }
    grant(benefit, fmt::format("milestone.{}", milestoneStage));
    const BattlePassStatus* status = activeStatus();
    // Asked again after the payment, which can change the record. The change below dereferences
    // the entry, so it must not run without one.
    if (!status || !status->findMilestone(milestoneStage)) {
        return;
    }
    changeStatus(
        [&](BattlePassStatus& changed) { changed.findMilestone(milestoneStage)->claimed = true; });
    if (activeBattlePass_ && AnalyticsManager::hasInstance()) {
        const std::vector<const BattlePassRewardsInfo*> milestones = getMilestoneStages();
        const auto found = std::ranges::find(milestones, milestoneStage,
                                             [](const auto* row) { return row->stage; });
        // The milestone's place among the milestones, from 1: with milestones at stages 4, 9 and
        // 14, stage 9 is logged as 2. A stage that is not among them gives 0.
        const int order =
            found == milestones.end() ? 0 : static_cast<int>(found - milestones.begin()) + 1;
        AnalyticsManager::Instance().logBattlePassCompleted(activeBattlePass_->battlePassId(), true,
                                                            order, isRoyal);
    }
}

void BattlePassManager::giveDailyPrize(const TransactionBenefit& benefit) {
    grant(benefit, "daily");
    // The new time makes `canGiveDailyPrize` answer false until the next day.
    changeStatus(
        [](BattlePassStatus& status) { status.dailyPrizeTakenTime = BackendTime::BackendNow(); });
}

void BattlePassManager::giveGrandPrize(const TransactionBenefit& benefit) {
    grant(benefit, "grand");
    // Each prize taken lowers `getMergesForGrandPrize` by `MERGES_FOR_GRAND_PRIZE`, so a large
    // surplus can leave another one ready at once.
    changeStatus([](BattlePassStatus& status) { ++status.grandPrizeTaken; });
}

TransactionBenefit BattlePassManager::getRandomGrandPrize() const {
    // Call it only while a season object is set, as the prizes come from it.
    return URandom::getArrayRandomElement(activeBattlePass_->getGrandPrizeItems());
}

void BattlePassManager::setGoldenPassBought() {
    changeStatus([](BattlePassStatus& status) {
        status.isRoyalPassBought = true;
        // Stage 0's royal prize is marked as taken with the purchase, without a payment here. It
        // therefore does not show as ready, and `stopActiveBattlePass` does not pay it.
        status.prizesGotGold.push_back(0);
    });
}

void BattlePassManager::tryToActivateGoldPass() {
    // A pass bought after its season's end, or between seasons, waits in the balance for the
    // next season: taking it now would leave it on no season.
    const BattlePassStatus* status = activeStatus();
    if (!status || !status->isActive || status->isRoyalPassBought || !isBattlePassActive() ||
        isBattlePassTimeEnded() || !BalancesManager::hasInstance()) {
        return;
    }
    if (BalancesManager::Instance().getBalance(BALANCE_ID_BATTLE_PASS).value() < 1) {
        return;
    }
    // Marked before the balance goes down. The subtraction changes the player's record and can
    // lead back here through `onPlayerUpdated`; with the mark set, that second call stops at the
    // checks above and does not take another pass.
    setGoldenPassBought();
    BalancesManager::Instance().subtractFromBalance(BALANCE_ID_BATTLE_PASS, 1,
                                                    PendingActionMode::SaveImmediately);
    // Filled last, once the status that raises the maximum has been changed.
    EnergyManager::Instance().makeEnergyFull(RefererCategory::BattlePass);
}

void BattlePassManager::addMaxEnergyIfNeeded() {
    if (!EnergyManager::hasInstance()) {
        return;
    }
    const bool gold = isBattlePassActive() && isRoyalActive();
    // The amount is set under its own id and not added, so repeating this at every player update
    // does not pile it up. Once the season or the royal pass is gone, 0 takes it back.
    EnergyManager::Instance().setExtraEnergy(BATTLE_PASS_EXTRA_ENERGY_ID,
                                             gold ? MAX_ENERGY_GOLD_GIFT : 0);
}

void BattlePassManager::updatePinStatus() {
    if (!activeStatus() || !userInfo() || !isBattlePassActive()) {
        return;
    }
    // One for the grand prize and one for each free or royal prize that is ready. At stage 3, with
    // free prizes 0 to 2 taken and the royal pass just bought, free 3 and royal 1, 2 and 3 make 4.
    // Milestones are not counted.
    int count = isGrandPrizeReadyToTake() ? 1 : 0;
    for (int stage = 0; stage <= getCurrentStage(); ++stage) {
        count += getBattlePassButtonStatePassFree(stage) == BattlePassState::ReadyToTake;
        count += getBattlePassButtonStatePassRoyal(stage) == BattlePassState::ReadyToTake;
    }
    if (count > 0) {
        PushNotificationsManager::scheduleBattlePassUnclaimedRewardNotification(getEnd());
    } else if (readyToTakeRewards_.value() > 0) {
        PushNotificationsManager::cancelNotification(
            NotificationsInfoHolder::PUSH_ID_BATTLE_PASS_UNCLAIMED_REWARD);
    }
    readyToTakeRewards_.setValue(count);
}

void BattlePassManager::scheduleBattlePassNotifications() {
    const BackendTime end = getEnd();
    PushNotificationsManager::scheduleBattlePassLastSessionNotification(end);
    PushNotificationsManager::scheduleBattlePass10DaysLeftNotification(end);
    PushNotificationsManager::scheduleBattlePass5DaysLeftNotification(end);
    PushNotificationsManager::scheduleBattlePass1DayLeftNotification(end);
}

// For testing

void BattlePassManager::skipBattlePassTimeTest() {
    if (activeStatus() && activeBattlePass_) {
        // A start one full duration ago puts the season's end at this very moment, which already
        // counts as ended.
        const BackendTime start =
            BackendTime::BackendNow() - activeBattlePass_->battlePassDuration();
        changeStatus([&](BattlePassStatus& status) { status.startTime = start; });
    }
}

void BattlePassManager::finishNextStageTest() {
    const Ref<AccumulatedUserInfo> info = userInfo();
    if (!activeStatus() || !info || isBattlePassDone()) {
        return;
    }
    // Moves the start so that the points are exactly what the next stage needs: with 1015 merges
    // in all and 30 needed, the start becomes 985. The check for the last stage above matters,
    // because a stage past the list needs 0 and the points would fall to 0.
    const int merges = info->mergedItems - getNeededPointsForStage(getCurrentStage() + 1);
    changeStatus([&](BattlePassStatus& status) { status.startMergesAmount = merges; });
}
