/*
 * Builds the one table that ties each sale's id to a delegate that makes its info object and to a
 * predicate that decides whether the kind is registered. The rows hold the delegates and
 * predicates uncalled, so building the table makes no sale and asks no switch; both happen when
 * the table's reader calls them.
 */
#include "game/startup/sale_kinds.h"

#include "app/config/game_features.h"
#include "hero_decor/christmas_decor_sale.h"
#include "hero_decor/episode_decor_sales.h"
#include "sales/disable_ads_sale.h"
#include "sales/energy_sales.h"
#include "sales/incremental_offer_sales.h"
#include "sales/item_pack_sales.h"
#include "sales/other_offer_sales.h"
#include "sales/sale_manager.h"
#include "sales/starter_pack_sales.h"
#include "sales/vip/vip_manager.h"
#include "sales/vip/vip_sale.h"
#include "tournament/tournament_sale.h"
#include "tournament/weekend_tournament_manager.h"

namespace {

// Each call of the returned delegate makes a new Info, which therefore needs a default constructor
// and ISaleFactory as a base.
template <class Info>
SaleManager::SaleFactoryResultDelegate createNewSale() {
    return [] { return Ref<ISaleFactory>(makeRef<Info>()); };
}

bool always() {
    return true;
}

/// Registered unless the remote configuration switches the kind off.
std::function<bool()> unless(std::string_view disablingLine) {
    // The lambda keeps a view, not a copy, of the name, so the text has to outlive the table. The
    // string literals passed below do; a name put together at run time would not. The switch is
    // built anew at each call, so its answer is not fixed when the table is made.
    return [disablingLine] { return GameFeatures::RemoteSwitch{disablingLine}(); };
}

} // namespace

const std::vector<SaleManager::SaleKind>& SaleKinds::inOrder() {
    // Made on the first call and shared by reference from then on. The initialiser list copies its
    // rows into the vector, so SaleKind must stay copyable.
    static const std::vector<SaleManager::SaleKind> kinds{
        {NewStarterPackSaleInfo::SALE_ID, createNewSale<NewStarterPackSaleInfo>(), always},
        {SuperStarterPackSaleInfo::SALE_ID, createNewSale<SuperStarterPackSaleInfo>(), always},
        {UltimateValueDealInfo::SALE_ID, createNewSale<UltimateValueDealInfo>(), always},
        {IndependenceDaySaleInfo::SALE_ID, createNewSale<IndependenceDaySaleInfo>(),
         IndependenceDaySaleInfo::isFeatureEnabled},
        {FlashEnergySaleInfo::SALE_ID, createNewSale<FlashEnergySaleInfo>(), always},
        {DisableAdsSaleInfo::SALE_ID, createNewSale<DisableAdsSaleInfo>(), always},
        {InventorySlotsSaleInfo::SALE_ID, createNewSale<InventorySlotsSaleInfo>(),
         unless("disableInventorySlotsOffers")},
        {TournamentSaleInfo::SALE_ID, createNewSale<TournamentSaleInfo>(),
         WeekendTournamentManager::isFeatureEnabled},
        {GeneratorsPackSaleInfo::SALE_ID, createNewSale<GeneratorsPackSaleInfo>(),
         unless("disableGeneratorsPackSale")},
        {MilestoneSaleInfo::SALE_ID, createNewSale<MilestoneSaleInfo>(),
         unless("disableMilestoneOffers")},
        {VipSaleInfo::SALE_ID, createNewSale<VipSaleInfo>(), VipManager::isFeatureEnabled},
        {RavavizoVidoHeroDecorSaleInfo::SALE_ID, createNewSale<RavavizoVidoHeroDecorSaleInfo>(),
         RavavizoVidoHeroDecorSaleInfo::isFeatureEnabled},
        {RavavizoVido2HeroDecorSaleInfo::SALE_ID, createNewSale<RavavizoVido2HeroDecorSaleInfo>(),
         RavavizoVido2HeroDecorSaleInfo::isFeatureEnabled},
        {SpecialMergePackSaleInfo::SALE_ID, createNewSale<SpecialMergePackSaleInfo>(),
         unless("disableSpecialMergePackSale")},
        {RechargeOfferInfo::SALE_ID, createNewSale<RechargeOfferInfo>(),
         unless("disableRechargeOffer")},
        {ZodidavidIvedaHeroDecorSaleInfo::SALE_ID, createNewSale<ZodidavidIvedaHeroDecorSaleInfo>(),
         ZodidavidIvedaHeroDecorSaleInfo::isFeatureEnabled},
        {ChristmasEventSaleInfo::SALE_ID, createNewSale<ChristmasEventSaleInfo>(),
         ChristmasEventSaleInfo::isFeatureEnabled},
        {ChristmasCurrencySaleInfo::SALE_ID, createNewSale<ChristmasCurrencySaleInfo>(),
         unless("disableChristmasCurrencyOffer")},
    };
    return kinds;
}
