#pragma once

#include "economy/daily_bonus/daily_bonus_rewards.h"
#include "economy/daily_bonus/player_daily_bonus.h"
#include "framework/patterns/manager.h"

/// The kinds of spin that are open, as flags. `Free` stands alone, and `Coins` never does.
enum class DailyBonusMode {
    NotAvailable = 0,
    Free = 1,
    Crystals = 2,
    RewardedVideo = 4,
    Coins = 8
};

constexpr DailyBonusMode operator|(DailyBonusMode a, DailyBonusMode b) {
    return static_cast<DailyBonusMode>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool offers(DailyBonusMode mode, DailyBonusMode spin) {
    return (static_cast<int>(mode) & static_cast<int>(spin)) != 0;
}

/// The rules of the daily prize wheel: one free spin each device day, then spins for a video, for
/// crystals at a rising price, or for coins.
class DailyBonusManager : public Manager<DailyBonusManager> {
public:
    static bool isFeatureEnabled();
    static bool isMinLevelReached();
    /// A spin paid in crystals wins double.
    static TransactionBenefit getReward(DailyBonusSector sector, PurchaseType purchaseType);

    void init() override;

    /// With the counters at 0 once the day of the last spin is over.
    PlayerDailyBonus today() const;
    BackendTime dailyBonusTimeUsage() const { return today().lastDailyBonus; }
    DailyBonusMode getDailyBonusMode() const;

    /// The next spin's price in crystals, and in coins.
    int getSpinPrice() const;
    int spinPriceCoins() const { return spinPriceCoins_; }
    /// Whether the player is too rich in crystals, or has paid, to be offered videos.
    bool isBlockRvButton() const;
    bool hasRewardedVideoSpins() const { return today().videoSpins < maxVideoSpins(); }

    /// Records a spin and grants its prize. Taking the price is the route's part.
    void giveReward(const TransactionBenefit& gift, PurchaseType purchaseType);

    /// Once a day, and only while the free spin waits.
    bool canAutoOpenDailyBonusPopUp() const;
    void markPopUpOpened();

private:
    int maxVideoSpins() const { return isBlockRvButton() ? 0 : videoSpinsPerDay_; }
    void tryScheduleFreeRVPushNotification() const;

    // The policy of the log-in holds until the next.
    int videoSpinsPerDay_ = 0;
    int spinPriceCoins_ = 0;
    int minCrystalBalanceToHideRVs_ = 0;
};
