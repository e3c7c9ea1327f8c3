/*
 * Holds the ids of real-money products as compile-time constants. The two arrays are what `init`
 * registers with the store. The other constants either reuse a price's id directly or pair it with
 * a child id, which selects other contents at the same price. The strings must match the price
 * list exactly, since both the products and their children are looked up by them.
 */
#pragma once

#include "framework/bootstrap/payment_product_id.h"
#include "services/store/in_app_product.h"

#include <array>

/// The ids of everything that is sold for money. Only the crystal packs and one product for each
/// price ("p_5") are known to the platform's store; every offer is bought as one of those.
namespace ProductId {

/// Registers the products and subscriptions with the store, and starts it. Once a process.
void init();
/// Empty, and nothing, for an id that is not registered.
Ref<InAppProduct> getInAppProduct(const std::string& productId);
std::optional<InAppPrice> priceById(const std::string& productId);
// Ignores the child id: "p_5" with child "royal_bundle_a" costs the same as "p_5" alone.
std::optional<InAppPrice> priceById(const PaymentProductId& id);

using Id = const char*;

// An `Id` is a plain pointer, so `==` between two of them compares addresses and not text. Convert
// one side to `std::string` to compare ids.
inline constexpr Id InApp_Crystals1 = "crystals_1";
inline constexpr Id InApp_Crystals2 = "crystals_2";
inline constexpr Id InApp_Crystals5 = "crystals_5";
inline constexpr Id InApp_Crystals10 = "crystals_10";
inline constexpr Id InApp_Crystals15 = "crystals_15";
inline constexpr Id InApp_Crystals20 = "crystals_20";
inline constexpr Id InApp_Crystals40 = "crystals_40";
inline constexpr Id InApp_Crystals80 = "crystals_80";
inline constexpr Id InApp_Crystals100 = "crystals_100";
// A new pack needs its constant added here too, or `init` will not register it. The array's size
// is deduced, so there is no count to update.
inline constexpr std::array InApps_Crystals{InApp_Crystals1,  InApp_Crystals2,  InApp_Crystals5,
                                            InApp_Crystals10, InApp_Crystals15, InApp_Crystals20,
                                            InApp_Crystals40, InApp_Crystals80, InApp_Crystals100};
// The price products. Each offer below takes its first id from this list, and an offer at a new
// price needs that price added here and in the price list. The order is not strictly by price, as
// "p_27" follows "p_30", so don't search it as a sorted range.
inline constexpr std::array InApps_OffersIds{"p_2",  "p_3",  "p_4",  "p_5",  "p_6",
                                             "p_7",  "p_10", "p_15", "p_20", "p_30",
                                             "p_27", "p_50", "p_60", "p_70", "p_100"};

// The two subscription ids are in neither array, as `init` leaves subscriptions to
// `SubscriptionsCoreManager`.
inline constexpr Id SubscriptionVip = "subscriptionvip";
inline constexpr Id SubscriptionVip30 = "subscriptionvip30";

// Offers that are named by their price alone.
inline constexpr Id InApp_TurnOffAds = "p_4";
// Several names here share one id: this one, `flashEnergySale` and `ultimateValueDealId` are all
// "p_2". The id alone cannot tell which offer was bought, and all of them resolve to the same
// entry of the price list.
inline constexpr Id newStarterPackId = "p_2";
inline constexpr Id SuperStarterPackId = "p_5";
inline constexpr Id flashEnergySale = "p_2";
inline constexpr Id superEnergySale = "p_5";
inline constexpr Id ultimateValueDealId = "p_2";
inline constexpr Id generatorsPackSale = "p_5";
inline constexpr Id petLoverSaleOrchid = "p_2";
inline constexpr Id petLoverSaleDog = "p_5";
inline constexpr Id interiorDecoratorSale = "p_5";
// The six milestone offers rise in price with their number, from "p_2" to "p_70".
inline constexpr Id specialMilestoneOffer_1 = "p_2";
inline constexpr Id specialMilestoneOffer_2 = "p_5";
inline constexpr Id specialMilestoneOffer_3 = "p_10";
inline constexpr Id specialMilestoneOffer_4 = "p_20";
inline constexpr Id specialMilestoneOffer_5 = "p_50";
inline constexpr Id specialMilestoneOffer_6 = "p_70";
inline constexpr Id InApp_BattlePass = "p_5";
inline constexpr Id InApp_BattlePass_7 = "p_7";
// The same id as `InApp_TurnOffAds`, so both names stand for one product.
inline constexpr Id heroDecorOffer_ep2_fullPrice = "p_4";
inline constexpr Id weekendTournamentOffer_1 = "p_2";
inline constexpr Id weekendTournamentOffer_2 = "p_5";
inline constexpr Id weekendTournamentOffer_3 = "p_10";
inline constexpr Id candyBagOffer = "p_5";

/// An offer that is a child product of its price.
struct Offer {
    // Implicit, so an offer can be passed wherever a `PaymentProductId` is expected. The child id
    // is then set, whereas the plain ids above name a product without a child.
    operator PaymentProductId() const { return {productId, childProductId}; }

    // The product that the store charges for, which decides the price.
    Id productId;
    // A key among the children of that one parent. The same child id under another price would not
    // be found.
    Id childProductId;
};

// Costs the same as the plain "p_4" but has its own contents. It follows `InApp_TurnOffAds` if
// that constant moves to another price.
inline constexpr Offer RemoveAdsCrystalsOffer{InApp_TurnOffAds, "disable_ads_crystals"};
// Both offers of a band share a price, and the child ids are numbered on through the bands: band n
// has 2n-1 and 2n, so band 5 has 9 and 10.
inline constexpr Offer GiftRushBand1Offer1{"p_3", "gift_rush_offer_1"};
inline constexpr Offer GiftRushBand1Offer2{"p_3", "gift_rush_offer_2"};
inline constexpr Offer GiftRushBand2Offer1{"p_5", "gift_rush_offer_3"};
inline constexpr Offer GiftRushBand2Offer2{"p_5", "gift_rush_offer_4"};
inline constexpr Offer GiftRushBand3Offer1{"p_6", "gift_rush_offer_5"};
inline constexpr Offer GiftRushBand3Offer2{"p_6", "gift_rush_offer_6"};
inline constexpr Offer GiftRushBand4Offer1{"p_10", "gift_rush_offer_7"};
inline constexpr Offer GiftRushBand4Offer2{"p_10", "gift_rush_offer_8"};
inline constexpr Offer GiftRushBand5Offer1{"p_15", "gift_rush_offer_9"};
inline constexpr Offer GiftRushBand5Offer2{"p_15", "gift_rush_offer_10"};
inline constexpr Offer GiftRushBand6Offer1{"p_20", "gift_rush_offer_11"};
inline constexpr Offer GiftRushBand6Offer2{"p_20", "gift_rush_offer_12"};
inline constexpr Offer GiftRushBand7Offer1{"p_27", "gift_rush_offer_13"};
inline constexpr Offer GiftRushBand7Offer2{"p_27", "gift_rush_offer_14"};
inline constexpr Offer GiftRushBand8Offer1{"p_50", "gift_rush_offer_15"};
inline constexpr Offer GiftRushBand8Offer2{"p_50", "gift_rush_offer_16"};
// Offers 1 to 4 use the letters a to d, at "p_5", "p_10", "p_20" and "p_50".
inline constexpr Offer RoyalBundleOffer1{"p_5", "royal_bundle_a"};
inline constexpr Offer RoyalBundleOffer2{"p_10", "royal_bundle_b"};
inline constexpr Offer RoyalBundleOffer3{"p_20", "royal_bundle_c"};
inline constexpr Offer RoyalBundleOffer4{"p_50", "royal_bundle_d"};
inline constexpr Offer IndependenceDayOffer{"p_5", "independence_day_offer"};
inline constexpr Offer RemoveAdsBundleOffer{"p_7", "disable_ads_bundle_7"};
/// What the sale engine holds for the VIP sale; the purchases themselves are the subscriptions.
inline constexpr Offer VipAccountOffer{"p_7", "vip_account_offer"};
inline constexpr Offer RavavizoVidoEpisode1HeroDecorOffer1{"p_5", "ravavizo_vido_ep1_hero_sale_1"};
inline constexpr Offer RavavizoVidoEpisode1HeroDecorOffer2{"p_10", "ravavizo_vido_ep1_hero_sale_2"};
inline constexpr Offer ZodidavidIvedaEpisode1HeroDecorOffer1{"p_5",
                                                             "zodidavid_iveda_ep1_hero_sale_1"};
inline constexpr Offer ZodidavidIvedaEpisode1HeroDecorOffer2{"p_10",
                                                             "zodidavid_iveda_ep1_hero_sale_2"};
// Starts at a lower price than the episode 1 sales above: the second offer here costs as much as
// the first one there.
inline constexpr Offer RavavizoVidoEpisode2HeroDecorOffer1{"p_3", "ravavizo_vido_ep2_hero_sale_1"};
inline constexpr Offer RavavizoVidoEpisode2HeroDecorOffer2{"p_5", "ravavizo_vido_ep2_hero_sale_2"};
inline constexpr Offer SpecialMergePackOffer1{"p_5", "special_merge_pack_1"};
inline constexpr Offer SpecialMergePackOffer2{"p_10", "special_merge_pack_2"};
inline constexpr Offer SpecialMergePackOffer3{"p_15", "special_merge_pack_3"};
// Not the same product as `flashEnergySale`: both are bought as "p_2", but this one names a child
// with its own contents.
inline constexpr Offer FlashEnergySaleOffer1{"p_2", "flash_energy_sale_chests_1"};
inline constexpr Offer FlashEnergySaleOffer2{"p_5", "flash_energy_sale_chests_2"};
inline constexpr Offer FlashEnergySaleOffer3{"p_10", "flash_energy_sale_chests_3"};
inline constexpr Offer FlashEnergySaleOffer4{"p_20", "flash_energy_sale_chests_4"};
// A child of "p_5", while `candyBagOffer` is "p_5" itself.
inline constexpr Offer HalloweenCandyBagOffer{"p_5", "halloween_candy_bag"};
inline constexpr Offer RechargeOffer{"p_2", "recharge_offer"};
// The child id differs from the constant's name, and only the string counts in a lookup.
inline constexpr Offer ZovorozevExtension1{"p_2", "zodidavid_iveda_extend_deal_1"};
inline constexpr Offer ZovorozevExtension2{"p_3", "zodidavid_iveda_extend_deal_2"};
// The number that ends each child id repeats the price. Offers 2 and 4 are both "p_30", and 3 and
// 5 both "p_60", so only the child id tells them apart.
inline constexpr Offer ChristmasOffer1{"p_15", "christmas_event_offer_cheap_15"};
inline constexpr Offer ChristmasOffer2{"p_30", "christmas_event_offer_cheap_30"};
inline constexpr Offer ChristmasOffer3{"p_60", "christmas_event_offer_cheap_60"};
inline constexpr Offer ChristmasOffer4{"p_30", "christmas_event_offer_exp_30"};
inline constexpr Offer ChristmasOffer5{"p_60", "christmas_event_offer_exp_60"};
inline constexpr Offer ChristmasOffer6{"p_100", "christmas_event_offer_exp_100"};
inline constexpr Offer ChristmasCurrencyOffer1{"p_3", "christmas_currency_offer_1"};
inline constexpr Offer ChristmasCurrencyOffer2{"p_5", "christmas_currency_offer_2"};
inline constexpr Offer ChristmasCurrencyOffer3{"p_10", "christmas_currency_offer_3"};

} // namespace ProductId
