/*
 * Gives the player one deal per device day and keeps track of whether it was bought. Setting up
 * builds the offer table first and then checks the day; on a new day a fresh record is stored with
 * the offer's position, the payments total and a cleared bought flag. The current deal is looked
 * up from that record on each request, unless a substitute offer has been set. Changes go out as a
 * whole record in a pending action, and a confirmed purchase marks the record through the
 * confirmation step.
 */
#include "popups/store/daily_deals_manager.h"

#include "app/icons/global_icon_storage.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "core/text/time_utils.h"
#include "economy/payments/payer_statistics.h"
#include "economy/payments/payment_result.h"
#include "popups/store/store_records.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

constexpr int BACKGROUNDS = 5;

class UpdateDailyDealsAction : public MergePendingAction {
public:
    explicit UpdateDailyDealsAction(PlayerDailyDeals dailyDeals) : dailyDeals_(dailyDeals) {}

    std::string_view actionId() const override { return "merge.dailyDeals.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"dailyDeals", dailyDeals_}}; }
    void updatePlayer(MergePlayer& player) override { *player.dailyDeals = dailyDeals_; }
    bool allowReplacement() const override { return true; }
    // Each action carries the complete record, so a newer one loses nothing by taking the place of
    // an older one.
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    PlayerDailyDeals dailyDeals_;
};

PlayerDailyDeals stored() {
    return *LocalApi::Instance().currentPlayer()->dailyDeals;
}

void updateDailyDeals(PlayerDailyDeals record) {
    ApiPendingActions::Instance().addAction(makeRef<UpdateDailyDealsAction>(record));
}

// Both the product and its variation must match. An offer without a product id matches no payment,
// because an empty optional never equals a value.
bool wasPaidSince(const DailyOffer& offer, BackendTime since) {
    const Ref<Player> player = Api::Instance().currentPlayer();
    return std::ranges::any_of(
        *player->coreData.transactions, [&](const PaymentBriefInfo& payment) {
            return payment.paymentDate >= since &&
                   offer.productId == PaymentProductId{payment.gameProductId, payment.variationId};
        });
}

/// Each name is a price tier and a number within it: "2_3" is the third offer at five dollars.
std::vector<PaymentProductId> dailyOffers(std::initializer_list<std::string_view> names) {
    // The first character of a name picks the tier, '1' being index 0, so names must start with a
    // digit from 1 to 7.
    constexpr const char* PRICE_TIERS[] = {"p_2", "p_5", "p_10", "p_20", "p_50", "p_70", "p_100"};
    std::vector<PaymentProductId> ids;
    for (const std::string_view name : names) {
        ids.push_back({PRICE_TIERS[name.front() - '1'], fmt::format("daily_offer_{}", name)});
    }
    return ids;
}

PayerOffers makeOffersForDailyDeals() {
    PayerOffers table(dailyOffers({"1_1", "1_2", "1_3", "2_1", "2_2", "2_3", "3_2", "3_3", "4_2",
                                   "4_3", "5_2", "5_3", "6_2", "6_3", "7_2", "7_3"}));
    const auto add = [&table](int from, std::optional<int> to,
                              std::initializer_list<std::string_view> names) {
        // The order of the names here has no effect: the group takes its offers in the order of
        // the table above, and that order decides which day shows which offer.
        table.addGroup({table.generateOffersByIds(dailyOffers(names)), from, to});
    };
    add(0, 5, {"1_1", "1_2", "1_3", "2_1", "2_2", "2_3", "3_3"});
    // The bounds overlap on purpose of lookup order: a total of exactly 5 still falls in the 0 to
    // 5 group, and 6 is the first to land here.
    add(5, 10, {"2_1", "2_2", "2_3", "3_2", "3_3", "4_2"});
    add(10, 20, {"3_2", "3_3", "4_2", "4_3", "5_2"});
    add(20, 50, {"4_2", "4_3", "5_2", "5_3", "6_2"});
    add(50, 70, {"5_2", "5_3", "6_2", "6_3", "7_2"});
    add(70, std::nullopt, {"6_2", "6_3", "7_2", "7_3"});
    return table;
}

} // namespace

void DailyDealsManager::dailyDealConfirmation(GameScene&, const ConfirmationResultParams& params,
                                              CallbackVoid callback) {
    // The payment result is read only after a successful purchase. The callback below runs in
    // every case, so the steps that follow are not held up by a purchase of another kind.
    if (params.purchaseSuccess &&
        params.paymentResult->paymentParams.referer == RefererCategory::DailyDeals) {
        Instance().buyOffer();
    }
    callback();
}

void DailyDealsManager::init() {
    // The table must exist before the day is checked, since the check looks up payer groups in it.
    offers_ = makeOffersForDailyDeals();
    savedDailyOffer_.reset();
    calculateTimeTillNextDay();
    tryToChangeDay();
}

bool DailyDealsManager::isSameDay() const {
    return BackendTime::isSameDeviceDay(stored().savedTimeForDailyDeal, BackendTime::Now());
}

bool DailyDealsManager::tryToChangeDay() {
    if (isSameDay()) {
        return false;
    }
    const PlayerDailyDeals last = stored();
    const int totalCheck = PayerStatistics::getTotalCheck();
    const PayerGroup* group = offers_.getPayerGroupByPaymentsSum(totalCheck);
    const int nextDay = last.currentDailyDealsDay + 1;
    // The sequence continues only within one payer group. With 12 paid at the last change and 18
    // now, both in 10 to 20, day 2 becomes day 3; with 25 now the group differs and the count
    // restarts at 0. It also restarts after the group's last offer, or when no time was ever
    // saved.
    const bool goesOn = last.savedTimeForDailyDeal.isTimeSet() && group &&
                        group->getOfferByDay(nextDay) &&
                        group == offers_.getPayerGroupByPaymentsSum(last.totalSpendsForToday);
    savedDailyOffer_.reset();
    updateDailyDeals({BackendTime::BackendNow(), goesOn ? nextDay : 0, totalCheck, false});
    return true;
}

BackendTime DailyDealsManager::calculateTimeTillNextDay() {
    // While the time is invalid, the previously calculated value is kept and returned.
    if (BackendTime::isTimeValid()) {
        timeToNextDay_ = BackendTime::deviceNextDayTime();
    }
    return timeToNextDay_;
}

std::optional<DailyOffer> DailyDealsManager::getCurrentOffer() const {
    if (savedDailyOffer_) {
        return savedDailyOffer_;
    }
    // Uses the total saved when the day began, not the present one, so a purchase during the day
    // cannot switch the deal.
    const PayerGroup* group = offers_.getPayerGroupByPaymentsSum(stored().totalSpendsForToday);
    const DailyOffer* offer = group ? group->getOfferByDay(stored().currentDailyDealsDay) : nullptr;
    return offer ? std::optional(*offer) : std::nullopt;
}

Ref<Sprite> DailyDealsManager::getTodaySprite() const {
    // The pictures repeat every five days, so day 6 uses "day-1".
    const int background = stored().currentDailyDealsDay % BACKGROUNDS;
    return GlobalIconStorage::Instance().dailyDealsIcons.getIcon(fmt::format("day-{}", background));
}

bool DailyDealsManager::curDealBought() const {
    // The payments also know of a purchase that was restored, or that the player never saw
    // confirmed.
    const std::optional<DailyOffer> offer = getCurrentOffer();
    return stored().offerBought || (offer && wasPaidSince(*offer, stored().savedTimeForDailyDeal));
}

void DailyDealsManager::buyOffer() {
    PlayerDailyDeals record = stored();
    // Day and total stay as they were, so the bought deal remains the current one until the day
    // changes.
    record.savedTimeForDailyDeal = BackendTime::BackendNow();
    record.offerBought = true;
    updateDailyDeals(record);
}

void DailyDealsManager::changeDayGameTest() {
    PlayerDailyDeals record = stored();
    // Moving the saved time back a day makes the next day check see a new day, and as the time is
    // still set, the sequence can go on instead of restarting.
    record.savedTimeForDailyDeal = BackendTime::BackendNow() - TimeUtilsMS::days(1);
    updateDailyDeals(record);
}
