/*
 * Decides when the yearly holiday sale may run and grants its gift. canStart needs the date
 * window, a history without a run finished this year, and the required level and launch count, all
 * at once. The window and the yearly check both use the device's calendar, so they agree on which
 * year it is.
 */
#include "sales/other_offer_sales.h"

#include "analytics/session_manager.h"
#include "app/events/event_window.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/product_id.h"
#include "economy/wallet/balances_manager.h"
#include "platform/base/clock.h"
#include "sales/sale_manager.h"

// The Independence Day sale.

const InGameEventInfo IndependenceDaySaleInfo::eventInfoOffer{"IndependenceDay",
                                                              "independence_day_sale"};
const InGameEventInfo IndependenceDaySaleInfo::eventInfoFreeReward{"IndependenceDay",
                                                                   "independence_day_free_reward"};

BackendTime IndependenceDaySaleInfo::getSaleStartMinDate(int year) {
    return BackendTime::createFromDeviceTime({.year = year, .month = 7, .day = 1});
}

// The end bound lies on July 6 so that the whole of July 5 is still inside the window.
BackendTime IndependenceDaySaleInfo::getSaleStartMaxDate(int year) {
    return BackendTime::createFromDeviceTime({.year = year, .month = 7, .day = 6});
}

std::string IndependenceDaySaleInfo::saleTitle() const {
    return Translation::_("4th of July Sale");
}

std::optional<PaymentProductId> IndependenceDaySaleInfo::paymentProductId() const {
    return ProductId::IndependenceDayOffer;
}

int64_t IndependenceDaySaleInfo::duration() const {
    return TimeUtilsMS::hours(24);
}

bool IndependenceDaySaleInfo::canStart() {
    const BackendTime now = BackendTime::BackendNow();
    const int year = now.toDeviceDate().year;
    if (!EventWindow::between(getSaleStartMinDate(year), getSaleStartMaxDate(year))
             .isStrictlyInside(now)) {
        return false;
    }
    // The year of the recorded end is what counts: a run that finished in July 2024 blocks the
    // rest of 2024 and lets the sale start again in 2025.
    if (const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(SALE_ID);
        entry && entry->timeSaleFinished.toDeviceDate().year == year) {
        return false;
    }
    return LevelManager::currentLevel() >= REQUIRED_PLAYER_LEVEL &&
           SessionManager::getLaunchOnTheDevice() >= REQUIRED_SESSIONS_COUNT;
}

// Adds to the balance instead of setting it, so a gift not yet taken is kept beside the new one.
void IndependenceDaySaleInfo::onStart() {
    BalancesManager::Instance().addToBalance(FREE_REWARD_BALANCE, 1);
}
