#include "server/actions/action_table.h"
#include "server/actions/benefits.h"

#include <algorithm>

namespace server {
namespace {

constexpr std::string_view COINS = "coreData.coins";
constexpr std::string_view CRYSTALS = "coreData.crystals";

Operation changeBalanceBy(int sign) {
    return Operation::inPlace([sign](Action& action) {
        const int amount = std::max(requireInt(action.data, "amount"), 0);
        const std::string currency = requireText(action.data, "currency");
        changeBalance(action.player, currency, sign * amount);
    });
}

// The sender of a save may not have heard yet of what a payment has put into the bought fields.
// Every check comes before the first change.
void saveEnergy(Action& action) {
    JSONObject saved = requireObject(action.data, "energyInfo").clone();
    const JSONObject stored = objectAt(action.player, ENERGY_INFO);
    for (const std::string_view key : {"boughtEnergy", "boughtEnergyTime", "boughtExtraEnergy"}) {
        saved.remove(key);
        if (stored.hasKey(key)) {
            saved.set(key, stored[key]);
        }
    }
    setAt(action.player, ENERGY_INFO, JSONType(saved));
}

void useBoughtEnergy(Action& action) {
    JSONObject info = objectAt(action.player, ENERGY_INFO);
    addAt(info, "boughtEnergy", -std::int64_t{requireInt(action.data, "useEnergy")});
    const std::int64_t timeLeft =
        info.getLong("boughtEnergyTime") - action.data.getLong("useUnlimitedTime");
    info.set("boughtEnergyTime", std::max<std::int64_t>(timeLeft, 0));
    info.remove("boughtExtraEnergy");
}

void grantReward(Action& action, const JSONObject& benefit) {
    grantBenefit(action.player, benefit, action.id);
    scheduleExtraEnergy(action.player, benefit, action.time);
}

void spinDailyBonus(Action& action) {
    grantReward(action, requireObject(action.data, "gift"));
    replace("ongoingEvents.dailyBonus", "state")(action);
}

void buyInnerProduct(Action& action) {
    subtract(COINS, "coinsPrice")(action);
    subtract(CRYSTALS, "crystalsPrice")(action);
    grantReward(action, requireObject(action.data, "benefit"));
}

} // namespace

ActionRows economyRows() {
    return {
        {"economics.coins.add-coins", add(COINS, "coins")},
        {"economics.coins.use-coins", subtract(COINS, "coins")},
        {"economics.coins.cheats-add-coins", add(COINS, "coins")},
        {"economics.crystals.add-crystals", add(CRYSTALS, "crystals")},
        {"economics.crystals.use-crystals", subtract(CRYSTALS, "crystals")},
        {"economics.crystals.cheats-add-crystals", add(CRYSTALS, "crystals")},
        {"economics.balances.add", changeBalanceBy(+1)},
        {"economics.balances.subtract", changeBalanceBy(-1)},
        {"economics.transactions.confirm-transaction",
         addUnique("coreData.confirmedTransactions", "transactionId")},
        {"economics.transactions.buy-inner-product", buyInnerProduct},
        {"economics.daily-bonus.get-reward", spinDailyBonus},
        {"economics.dailyRewardedVideo.view", replace("ongoingEvents.dailyRewardedVideo", "state")},
        {"economics.progressivePrice.update",
         upsert("coreData.playerProgressivePrice.progressivePrices", "progressiveId",
                "progressivePrices")},
        {"merge.energy.save", Operation::inPlace(saveEnergy)},
        {"merge.energy.use-bought", useBoughtEnergy},
        {"merge.experience.save", replace("mergeData.experienceInfo", "experienceInfo")},
        {"merge.experience-lock.save",
         upsert("mergeData.experienceLocks", "groupId", "experienceLock")},
        {"merge.progressiveVideo.save",
         upsert("mergeData.progressiveVideo.progressiveVideos", "videoId", "progressiveData")},
        {"merge.dailyDeals.save", replace("mergeData.dailyDeals", "dailyDeals")},
        {"social.unlock-avatar", addUnique("coreData.unlockedAvatars", "avatarId")},
    };
}

} // namespace server
