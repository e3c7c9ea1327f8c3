#include "season/ui/battle_pass_reward_pop_up.h"

#include "core/text/translation.h"
#include "season/battle_pass_manager.h"

REGISTER_COMPONENT(BattlePassRewardPopUp);

void BattlePassRewardPopUp::create(const TransactionBenefit& benefit, bool isDailyReward,
                                   Callback<void(BattlePassRewardPopUp&)> callback,
                                   CallbackVoid onDropped) {
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        return onDropped ? onDropped() : void();
    }
    openPopUp<BattlePassRewardPopUp>(
        *scene, "BattlePassRewardPopUp",
        [benefit, isDailyReward, callback](BattlePassRewardPopUp& popUp) {
            popUp.init(benefit, isDailyReward);
            if (callback) {
                callback(popUp);
            }
        },
        std::move(onDropped));
}

void BattlePassRewardPopUp::init(const TransactionBenefit& benefit, bool isDailyReward) {
    prizeViewer_->init(benefit);
    prizeViewer_->fitFrame(*this);
    getButton_->signalOnClick().AddListener(this, [this] { onGetClicked(); });
    rewardLabel_->setText(isDailyReward ? Translation::_("Daily reward!")
                                        : Translation::_("Your unclaimed rewards!"));
}

bool BattlePassRewardPopUp::tryToClose() {
    onGetClicked();
    return false;
}

Task<void> BattlePassRewardPopUp::onGetClicked() {
    const Ref<BattlePassRewardPopUp> self(this);
    if (hideStarted() || std::exchange(isGetClicked_, true)) {
        co_return;
    }
    co_await prizeViewer_->launchFlyAnimations(0);
    if (isGone() || hideStarted()) {
        co_return;
    }
    signalOnGetClick.Invoke();
    hide();
}

namespace BattlePassGiftRoute {

namespace {

BattlePassManager& manager() {
    return BattlePassManager::Instance();
}

void callBack(const CallbackVoid& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

void giveDailyPrize(const TransactionBenefit& benefit, CallbackVoid callback) {
    manager().giveDailyPrize(benefit);
    callBack(callback);
}

void givePrize(const TransactionBenefit& benefit, int stage, bool isRoyal, CallbackVoid callback) {
    manager().givePrize(benefit, stage, isRoyal);
    callBack(callback);
}

void giveGrandPrize(const TransactionBenefit& benefit, CallbackVoid callback) {
    manager().giveGrandPrize(benefit);
    callBack(callback);
}

void giveMilestonePrize(const TransactionBenefit& benefit, int milestoneStage, bool isRoyal) {
    manager().giveMilestonePrize(benefit, milestoneStage, isRoyal);
}

void battlePassRewardPopUp(const TransactionBenefit& benefit, CallbackVoid callback) {
    BattlePassRewardPopUp::create(
        benefit, true,
        [benefit, callback](BattlePassRewardPopUp& popUp) {
            popUp.signalOnGetClick.AddListener(
                &popUp, [benefit, callback] { giveDailyPrize(benefit, callback); });
        },
        callback);
}

void displayUnclaimedRewards(const TransactionBenefit& benefit, CallbackVoid callback) {
    BattlePassRewardPopUp::create(
        benefit, false,
        [callback](BattlePassRewardPopUp& popUp) {
            popUp.signalOnHide.AddListener(&popUp, [callback] { callBack(callback); });
        },
        callback);
}

} // namespace BattlePassGiftRoute
