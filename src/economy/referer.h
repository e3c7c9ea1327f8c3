/*
 * Classifies where grants, spends and purchases come from, and names the currencies for analytics.
 * Only the first four categories have explicit numbers. The rest count on from
 * `GameStoreFlashSale` at 101, so `GameStoreFlashSaleEvent` is 102 and `GameStoreCrystals` 103.
 * Inserting, removing or reordering a name in the middle would shift the numbers after it, and
 * offers already stored would then point to other categories.
 */
#pragma once

#include "platform/base/named_enum.h"

#include <string>

/// Where a grant, a spend or a purchase comes from. Offers store the numbers and analytics receive
/// the names, so new values go at the end.
NAMED_ENUM(RefererCategory, LevelScene = 3, MapScene = 9, Unknown = 10, GameStoreFlashSale = 101,
           GameStoreFlashSaleEvent, GameStoreCrystals, GameStoreBoosters, GameStoreHalloweenChests,
           MergeUseEnergy, MergeSpeedUp, MergeSpeedUpEvent, BoardTask, MapTask, Event1Task,
           Event2Task, AvatarTask, SubscriptionRenewal, BoardTaskSkip, BoardTaskItemOffer,
           BoosterSkipTime, BoosterSplit, BoosterSupercharger, MergeUnblockCell,
           MergeUnblockCellEvent, MergeUnlockBubble, MergeUnlockBubbleEvent, MergeUnlockChest,
           MergeSell, MergeSellUndo, MergePickFromBoard, RestoredPurchase, StarterPack, WeekendSale,
           HolidaySale, DisableAds, RechargeOffer, MapTaskSpeedUp, MapTaskDecor, PiggyBank,
           BonusCollection, AnimalSkins, AcceptInvite, FriendInvite, TurnOffAds,
           DecorDailyBonusOffer, BattlePass, EnergyPopUp, InventoryCapacity, DailyBonus,
           Crystals2Coins, Organic, CoinsForVideo, FacebookLogin, MultipleRewardedVideo,
           GrowUpEvent, MagicBallsEvent, TreasureChestEvent, RefreshSale, DailyDeals, EnergySale,
           PetLoverSale, InteriorDecoratorSale, BoosterDuplicate, EventExtend, MilestoneSale,
           GeneratorsPackSale, HeroDecorSale, TravelEventSale, SpecialMergePackSale,
           WeekendTournament, ShopBundle, EpisodeRevealBonus, CrystalsForVideo, FreeVideoPrize,
           InventorySlotsSale, WeekendSaleEvent, RoyalBundle, IndependenceSale,
           IndependenceDayBonus, Vip, VipSale, TrainShipments, GiftRush, EnergyLottery,
           EpisodeMilestoneBonus, FirstPurchaseBonus, RavavizoVidoEpisode1HeroDecorSale,
           MixerReroll, HalloweenEvent, ChristmasEvent, RavavizoVidoEpisode2HeroDecorSale,
           StartEventForCrystals, ZovorozevEvent, ZodidavidIvedaEpisode1HeroDecorSale,
           ChristmasEventHeroDecorSale, ChristmasEventCurrencyOffer, CrystalsPayBackEvent);

/// Where a purchase or a spend started.
struct PurchaseReferer {
    // `Unknown` is 10 and no category is 0, so a zeroed value would match no name. The explicit
    // default avoids that.
    RefererCategory referer = RefererCategory::Unknown;
    // Optional detail beside the category. `PurchaseReferer{RefererCategory::VipSale}` leaves it
    // empty.
    std::string refererId = {};
};

/// The currencies as the economy analytics name them.
NAMED_ENUM(PaymentCurrency, Coins, Crystals, Energy, Experience, Tickets, Lollipops);
