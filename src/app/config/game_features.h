/*
 * Gives every optional feature a constant that is called like a function. Remote switches look up
 * their line under RC_KEY at each call, so an answer can change while the game runs. Fixed
 * switches and the two region tests depend on nothing but the build, so the compiler can settle
 * them. Callers use the same syntax for both kinds of switch, which lets a feature move from one
 * kind to the other without touching its ordinary run-time callers.
 */
#pragma once

#include "app/config/game_region.h"

#include <string_view>

/// The feature switches. Each is asked like a function, `GameFeatures::vipFeature()`, and answers
/// anew every time.
namespace GameFeatures {

/// The entry of the remote configuration that holds the switches.
constexpr std::string_view RC_KEY = "features";

/// On, unless the remote configuration holds its line with a value above 0.
struct RemoteSwitch {
    // Not constexpr, unlike the fixed switch's: the switch object is a constant, but its answer
    // needs the running game, so it cannot stand in a static_assert or an `if constexpr`.
    bool operator()() const;

    // Only a view, so the text must outlive the switch; the string literals below do.
    std::string_view disablingLine;
};

/// Settled when the game is built.
struct FixedSwitch {
    // Usable in constant expressions, so code behind a switch that is off can be dropped at
    // compile time.
    constexpr bool operator()() const { return isOn; }

    bool isOn;
};

// Each text must match the remote line exactly. With a misspelt one the line is never found, and
// the feature stays on.
constexpr RemoteSwitch dailyBonusFeature{"disableDailyBonus"};
constexpr RemoteSwitch zovorozevEventFeature{"disableZovorozevEvent"};
constexpr RemoteSwitch zendeskFeature{"disableZendesk"};
constexpr RemoteSwitch friendFeature{"disableFriends"};
constexpr RemoteSwitch piggyBankFeature{"disablePiggyBank"};
constexpr RemoteSwitch halloweenEventFeature{"disableHalloweenEvent"};
constexpr RemoteSwitch christmasEventFeature{"disableChristmasEvent"};
constexpr RemoteSwitch battlePassFeature{"disableBattlePass"};
constexpr RemoteSwitch weekendTournamentFeature{"disableWeekendTournament"};
// The line's name is not always "disable" plus the constant's name, so it cannot be derived from
// it.
constexpr RemoteSwitch freeLootFeature{"disableFreeLootOffers"};
constexpr RemoteSwitch avatarFeature{"disableAvatar"};
constexpr RemoteSwitch freeVideoPrizeFeature{"disableFreeVideoPrize"};
constexpr RemoteSwitch weekendSaleFeature{"disableWeekendSale"};
constexpr RemoteSwitch firstPurchaseBonusFeature{"disableFirstPurchaseBonus"};
constexpr RemoteSwitch buildBundleFeature{"disableBuildBundle"};
constexpr RemoteSwitch vipFeature{"disableVip"};
constexpr RemoteSwitch giftRushFeature{"disableGiftRush"};
constexpr RemoteSwitch payBackFeature{"disablePayBack"};
constexpr RemoteSwitch trainShipmentsFeature{"disableTrainShipments"};
constexpr RemoteSwitch energyLotteryFeature{"disableEnergyLottery"};
constexpr RemoteSwitch boardTaskItemOffersFeature{"disableBoardTaskItemOffers"};
constexpr RemoteSwitch superFriendFeature{"disableSuperFriend"};

constexpr FixedSwitch salesFeature{true};
constexpr FixedSwitch allowDisableAds{true};
constexpr FixedSwitch episodeTasksPriceIncreaseFeature{true};
constexpr FixedSwitch pushNotifications{true};
constexpr FixedSwitch inviteFriendsPopUp{true};
constexpr FixedSwitch facebookSdk{true};
constexpr FixedSwitch realMoneyInApps{true};

// These are off in every build; turning one on takes a change here and a new build.
constexpr FixedSwitch updateGameFeature{false};
constexpr FixedSwitch animalMetagameFeature{false};
constexpr FixedSwitch flashSaleChests{false};
constexpr FixedSwitch deltaDnaReporting{false};
constexpr FixedSwitch shareProfileFeature{false};
constexpr FixedSwitch dailyTasksFeature{false};
constexpr FixedSwitch unlimitedCrystalsRv{false};

// In a worldwide build, only(GameRegion::China) is false and only(GameRegion::Worldwide) is true.
constexpr bool only(GameRegion region) {
    return GameRegionConfig::isRegion(region);
}

// The exact opposite of `only`: with two regions, notIn(GameRegion::China) equals
// only(GameRegion::Worldwide).
constexpr bool notIn(GameRegion region) {
    return !GameRegionConfig::isRegion(region);
}

} // namespace GameFeatures
