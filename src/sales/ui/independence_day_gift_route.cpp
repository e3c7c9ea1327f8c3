#include "sales/ui/independence_day_gift_route.h"

#include "app/scenes/game_scene.h"
#include "backend/pending/pending_action.h"
#include "catalog/items_list.h"
#include "economy/referer.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/balances_manager.h"
#include "popups/ui/reward_pop_up.h"

namespace {

constexpr int GIFT_COINS = 200;
constexpr const char* GIFT_CHEST_GROUP = "chest-gift-energy";
constexpr int GIFT_CHEST_LEVEL = 2;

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
    BalancesManager::Instance().subtractFromBalance(INDEPENDENCE_DAY_FREE_REWARD_BALANCE, 1,
                                                    PendingActionMode::SaveImmediately);
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, getFreeRewardBenefit(),
        RefererCategory::IndependenceDayBonus, IndependenceDaySaleInfo::eventInfoFreeReward);
    startRoute(scene, std::move(callback));
}

bool IndependenceDayGiftRoute::isConditionFullFilled() {
    return BalancesManager::Instance().getBalance(INDEPENDENCE_DAY_FREE_REWARD_BALANCE).value() > 0;
}

TransactionBenefit IndependenceDayGiftRoute::getFreeRewardBenefit() {
    TransactionBenefit benefit{.coins = GIFT_COINS};
    if (const MergeItem* chest =
            ItemsList::Instance().getItem(GIFT_CHEST_GROUP, GIFT_CHEST_LEVEL)) {
        benefit.mergeItems.push_back(ItemsList::getItemBenefit(*chest, 1, "main"));
    }
    return benefit;
}

void IndependenceDayGiftRoute::startRoute(GameScene& scene, CallbackVoid callback) {
    showGift(&scene, std::move(callback));
}
