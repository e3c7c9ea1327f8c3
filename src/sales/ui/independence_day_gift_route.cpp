/*
 * Hands out the free gift that waits in a balance. The board scene calls inGameRoute, which takes
 * one gift from the balance, grants it and then shows it. The callback also runs when there is no
 * gift, so the scene's other start routes are not held up.
 */
#include "sales/ui/independence_day_gift_route.h"

#include "app/scenes/game_scene.h"
#include "backend/pending/pending_action.h"
#include "economy/referer.h"
#include "economy/rewards/event_tables.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/balances_manager.h"
#include "popups/ui/reward_pop_up.h"

namespace {

// The scene and the callback are taken by value, because the coroutine needs them after its caller
// has returned.
Task<void> showGift(Ref<GameScene> scene, CallbackVoid callback) {
    co_await RewardPopUp::show(
        scene, {IndependenceDayGiftRoute::getFreeRewardBenefit(), RewardLayout::IndependenceDay});
    callback();
}

} // namespace

void IndependenceDayGiftRoute::inGameRoute(GameScene& scene, CallbackVoid callback) {
    if (!isConditionFullFilled()) {
        callback();
        return;
    }
    // Each call takes a single gift: a balance of 2 lasts for two openings of the board. It is
    // taken before the grant, so the next check already sees the lower balance.
    BalancesManager::Instance().subtractFromBalance(INDEPENDENCE_DAY_FREE_REWARD_BALANCE, 1,
                                                    PendingActionMode::SaveImmediately);
    // Granted before the pop-up opens, so the gift does not depend on how the player closes it.
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, getFreeRewardBenefit(),
        RefererCategory::IndependenceDayBonus, IndependenceDaySaleInfo::eventInfoFreeReward);
    startRoute(scene, std::move(callback));
}

bool IndependenceDayGiftRoute::isConditionFullFilled() {
    return BalancesManager::Instance().getBalance(INDEPENDENCE_DAY_FREE_REWARD_BALANCE).value() > 0;
}

TransactionBenefit IndependenceDayGiftRoute::getFreeRewardBenefit() {
    return EventTables::benefitAt(EventTables::file("independence_day"), "freeGift");
}

void IndependenceDayGiftRoute::startRoute(GameScene& scene, CallbackVoid callback) {
    // Returns without waiting for the pop-up; only the callback tells that it is done.
    showGift(&scene, std::move(callback));
}
