/*
 * Connects each decor sale's info to the route that runs it: startSaleRoute names the route type
 * and leaves the rest to SaleRouteBase. The pairing of sale and route is made here alone, so a
 * wrong type would open another sale's pop-up and log another referer.
 */
#include "hero_decor/ui/decor_sale_routes.h"

void RavavizoVidoHeroDecorSaleInfo::startSaleRoute(bool force, const Sale& sale,
                                                   CallbackVoid callback) {
    SaleRouteBase::startRoute<RavavizoVidoHeroDecorSaleRoute>(force, sale, std::move(callback));
}

void RavavizoVido2HeroDecorSaleInfo::startSaleRoute(bool force, const Sale& sale,
                                                    CallbackVoid callback) {
    SaleRouteBase::startRoute<RavavizoVido2HeroDecorSaleRoute>(force, sale, std::move(callback));
}

void ZodidavidIvedaHeroDecorSaleInfo::startSaleRoute(bool force, const Sale& sale,
                                                     CallbackVoid callback) {
    SaleRouteBase::startRoute<ZodidavidIvedaHeroDecorSaleRoute>(force, sale, std::move(callback));
}

void ChristmasEventSaleInfo::startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) {
    SaleRouteBase::startRoute<ChristmasEventSaleRoute>(force, sale, std::move(callback));
}
