/*
 * Defines the Christmas sale: two price tables split by the player's payments, and an offer that
 * ties a pet to one of the products. The sale hands both tables to its multiple-sale base and the
 * offer to DecorSaleHolder. Whether it may start, and for how long, depends on the shared
 * Christmas event time and the sale history.
 */
#include "hero_decor/christmas_decor_sale.h"

#include "app/config/game_features.h"
#include "app/events/event_window.h"
#include "core/text/translation.h"
#include "economy/payments/product_id.h"
#include "framework/patterns/provided.h"
#include "sales/sale_manager.h"
#include "world/task_manager.h"

namespace {

/// One product for each payer group: up to $30, up to $60, and above.
PayerOffers christmasTable(const PaymentProductId (&products)[3]) {
    // The order of the products is their meaning: the first is for the lowest payers. A player who
    // has paid $45 falls in the second group and gets ChristmasOffer2 from the cheap table and
    // ChristmasOffer5 from the expensive one.
    PayerOffers table({std::begin(products), std::end(products)});
    table.addGroup({table.generateOffersByIds({products[0]}), 0, 30});
    table.addGroup({table.generateOffersByIds({products[1]}), 30, 60});
    table.addGroup({table.generateOffersByIds({products[2]}), 60, std::nullopt});
    return table;
}

} // namespace

// No trigger tasks are given, because this sale starts by the event's time and not by progress in
// an episode.
ChristmasEventOffer::ChristmasEventOffer()
    : EpisodeDecorOffer({
          .episodeId = "episode-avatar",
          .decorTasks = {20, 21},
          .decorId = 12,
          .product = ProductId::ChristmasOffer4,
          .balanceId = BALANCE_ID_DECOR,
          .storageId = "christmas_event_hero_decor_offer",
          .productId = "christmas-event-avatar-pet",
          .referer = RefererCategory::ChristmasEventHeroDecorSale,
          .eventInfo = {"ChristmasEventDecorOffer", "ChristmasEvent"},
          .title = LazyTranslation::_("Holiday Special"),
          .description = LazyTranslation::_("Get unique pet for your avatar!"),
      }) {}

PayerOffers ChristmasSaleDataLow::create() {
    using namespace ProductId;
    const PaymentProductId products[] = {ChristmasOffer1, ChristmasOffer2, ChristmasOffer3};
    return christmasTable(products);
}

PayerOffers ChristmasDataHigh::create() {
    using namespace ProductId;
    const PaymentProductId products[] = {ChristmasOffer4, ChristmasOffer5, ChristmasOffer6};
    return christmasTable(products);
}

bool ChristmasEventSaleInfo::isFeatureEnabled() {
    return GameFeatures::RemoteSwitch{"disableChristmasEventHeroDecorSale"}();
}

ChristmasEventSaleInfo::ChristmasEventSaleInfo()
    : MultipleContextualSaleInfo(SALE_ID, {{"cheap_offers", ChristmasSaleDataLow::create()},
                                           {"expensive_offers", ChristmasDataHigh::create()}}),
      DecorSaleHolder(makeRef<ChristmasEventOffer>()) {
    // Called for its effect: it begins reading the remembered variant early, and the result is not
    // needed here.
    decorOffer()->getCurrentDecorVariant();
}

std::string ChristmasEventSaleInfo::saleTitle() const {
    return Translation::_("Holiday Special");
}

// Names the product that brings the pet, not the bundles of the two tables.
std::optional<PaymentProductId> ChristmasEventSaleInfo::paymentProductId() const {
    return decorOffer()->getCurrentDecorVariant().paymentProductId;
}

// Worked out anew at each call, so the value shrinks as the event nears its end.
int64_t ChristmasEventSaleInfo::duration() const {
    const BackendTime end = Provided<IChristmasEventTime>::get().eventEndTime();
    return EventWindow::until(end).timeToEnd(BackendTime::BackendNow());
}

bool ChristmasEventSaleInfo::canStart() {
    if (!isFeatureEnabled()) {
        return false;
    }
    // Once bought, the sale does not start again while its history entry says so.
    if (const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(SALE_ID);
        entry && entry->hasSaleBought) {
        return false;
    }
    return Provided<IChristmasEventTime>::get().isEventActive();
}

void ChristmasEventSaleInfo::onStart() {
    decorOffer()->getCurrentDecorVariant();
}

void ChristmasEventSaleInfo::onFinish() {
    SaleManager::Instance().setSaleFinishedTime(BackendTime::BackendNow(), SALE_ID);
}

// Null while there is no TaskManager, so callers must check it.
Ref<WorldTaskController> ChristmasEventSaleInfo::taskController() const {
    return TaskManager::hasInstance() ? TaskManager::Instance().avatarTasks() : nullptr;
}
