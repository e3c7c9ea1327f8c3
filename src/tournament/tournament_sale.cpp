/*
 * Describes a sale that runs alongside the weekend tournament and picks its product from a table
 * of offers. The constructor builds that table once; after that the choice of offer rests on the
 * parameters recorded in the sale's history. getSaleParameters hands the last recorded ones to the
 * table, and paymentProductId reads the offer back from the recorded ones, so the two must agree
 * on their format.
 */
#include "tournament/tournament_sale.h"

#include "core/text/translation.h"
#include "economy/payments/product_id.h"
#include "framework/time/backend_time.h"
#include "sales/sale_manager.h"
#include "tournament/weekend_tournament_manager.h"

#include <algorithm>

namespace {

// Keeps two cases apart: no history gives an empty optional, while an entry without parameters
// gives an empty JSON object. getSaleParameters passes that difference on; paymentProductId treats
// both alike.
std::optional<JSONObject> lastParameters(std::string_view saleId) {
    const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(saleId);
    return entry ? entry->customParameters.value_or(JSONObject()) : std::optional<JSONObject>();
}

} // namespace

const InGameEventInfo TournamentSaleInfo::tournamentEventInfo{"WeekendTournament",
                                                              "WeekendTournament"};

PayerOffers tournamentSaleData() {
    using namespace ProductId;
    // The groups below pick offers by index, so reordering these rows moves products to other
    // groups.
    const PaymentProductId offers[] = {
        {weekendTournamentOffer_1, "tournament_sale_offer_1"},
        {weekendTournamentOffer_2, "tournament_sale_offer_2"},
        {weekendTournamentOffer_3, "tournament_sale_offer_3"},
    };
    PayerOffers table({std::begin(offers), std::end(offers)});
    // Each group starts at the number where the one before it ends (2, then 6) and the last has no
    // upper end. Change a limit in both rows, or the groups will overlap or leave a gap.
    table.addGroup({table.generateOffersByIds({offers[0]}), 0, 2});
    table.addGroup({table.generateOffersByIds({offers[1]}), 2, 6});
    table.addGroup({table.generateOffersByIds({offers[2]}), 6, std::nullopt});
    return table;
}

TournamentSaleInfo::TournamentSaleInfo() : saleOffer_(tournamentSaleData()) {}

std::string TournamentSaleInfo::saleTitle() const {
    return Translation::_("Tournament Sale");
}

std::optional<PaymentProductId> TournamentSaleInfo::paymentProductId() const {
    const DailyOffer* offer =
        saleOffer_.getOfferBySaleParameters(lastParameters(SALE_ID).value_or(JSONObject()));
    // The result holds a value even when no offer matches, so has_value() does not tell whether
    // one was found.
    return offer && offer->productId ? *offer->productId : PaymentProductId{"", ""};
}

int64_t TournamentSaleInfo::duration() const {
    const WeekendTournamentManager& tournament = WeekendTournamentManager::Instance();
    if (tournament.isTournamentActive()) {
        // An end that has already passed would give a negative length; it becomes 0.
        return std::max<int64_t>(tournament.tournamentEndTime().timeSince(BackendTime::Now()), 0);
    }
    return tournament.timeSettings().duration();
}

bool TournamentSaleInfo::canStart() {
    const WeekendTournamentManager& tournament = WeekendTournamentManager::Instance();
    if (!tournament.isTournamentActive() || !WeekendTournamentManager::isFeatureEnabled() ||
        !BackendTime::isTimeValid()) {
        return false;
    }
    // Once in each tournament: a run bought in this one ends after its start.
    const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(SALE_ID);
    // A run that was not bought does not block a new one. With a start at 200, a bought run that
    // finished at 150 or 200 allows the sale, and one that finished at 250 refuses it.
    return !entry || !entry->hasSaleBought ||
           entry->timeSaleFinished <= WeekendTournamentManager::currentTournament().startTime;
}

JSONObject TournamentSaleInfo::getSaleParameters() {
    return saleOffer_.getSaleParameters(lastParameters(SALE_ID));
}
