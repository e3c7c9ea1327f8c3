/*
 * Takes one showing of a sale from the decision to open its pop-up to the callback that ends it. A
 * close either finishes an expired sale or just calls back; a purchase finishes the sale, or opens
 * the pop-up again if it failed. The derived routes change what happens on expiry and when a sale
 * of several offers is finished. All routes share one process-wide set of flags by sale id, which
 * keeps a pop-up from opening unasked twice on the same level.
 */
#include "sales/ui/sale_route_base.h"

#include "app/loading/load_game.h"
#include "core/text/translation.h"
#include "core/util/process_wide.h"
#include "economy/experience/experience_manager.h"
#include "platform/base/log.h"
#include "popups/ui/message_designs.h"

#include <algorithm>
#include <map>

namespace {

struct ShownSales {
    /// Every change of the level clears the flags. A new log-in brings a new level to follow.
    void followLevel() {
        ExperienceManager& experience = ExperienceManager::Instance();
        if (followed.get() == &experience) {
            return;
        }
        followed = &experience;
        // Drops the subscription to the previous manager, so that only the current one clears the
        // flags.
        context.unsubscribeAll();
        experience.currentLevel().subscribe(context, [this](const int&) { resetStates(); }, true);
    }

    void resetStates() {
        for (auto& [id, isShown] : shown) {
            isShown = false;
        }
    }

    ManualSubjectContext context;
    Weak<ExperienceManager> followed;
    std::map<std::string, bool, std::less<>> shown;
};

// The flags are reached through here, so the level being followed is checked before each read or
// write.
ShownSales& shownSales() {
    ShownSales& sales = processWide<ShownSales>();
    sales.followLevel();
    return sales;
}

} // namespace

bool SalePopUpStates::isSaleShown(const ISaleInfo& saleInfo) {
    const auto& shown = shownSales().shown;
    const auto found = shown.find(saleInfo.saleId());
    // An id that was never set counts as not shown, the same as one that was reset.
    return found != shown.end() && found->second;
}

void SalePopUpStates::setSaleShownStatus(const ISaleInfo& saleInfo, bool shownStatus) {
    shownSales().shown[saleInfo.saleId()] = shownStatus;
}

void SaleRouteBase::performFirstAction() {
    // A forced showing skips the check but still sets the flag below, which holds back the next
    // unforced one until the flag is cleared.
    if (!forceShowPopUp && !isTimeToShowPopup()) {
        callCallback();
        return;
    }
    openPopUp();
    SalePopUpStates::setSaleShownStatus(*sale.info, true);
}

bool SaleRouteBase::isTimeToShowPopup() const {
    return !SalePopUpStates::isSaleShown(*sale.info);
}

void SaleRouteBase::onClose() {
    if (sale.isExpired()) {
        onExpire();
    } else {
        callCallback();
    }
}

void SaleRouteBase::onExpire() {
    onSaleFinished(false);
}

void SaleRouteBase::onBuyClick(SalePurchaseInfo salePurchaseInfo) {
    buy(std::move(salePurchaseInfo));
}

// The purchase info is taken by value because it is used again after the payment, when the
// caller's copy may be gone.
Task<void> SaleRouteBase::buy(SalePurchaseInfo salePurchaseInfo) {
    bool bought = false;
    try {
        bought = co_await SaleManager::Instance().buySalePurchase(salePurchaseInfo, saleReferer(),
                                                                  eventInfo());
    } catch (...) {
        // A purchase that broke counts as failed, so that the route still ends once.
        Log::currentException("[SaleRoute] ");
    }
    if (bought) {
        onSuccessPurchase(salePurchaseInfo);
    } else {
        offerAgain();
    }
}

void SaleRouteBase::onSuccessPurchase(const SalePurchaseInfo&) {
    onSaleFinished(true);
}

void SaleRouteBase::onPurchaseEnd(bool success) {
    if (success) {
        onSaleFinished(true);
    } else {
        offerAgain();
    }
}

void SaleRouteBase::offerAgain() {
    // A reload drops the scene, and the next one offers the sale again.
    if (!LoadGame::isReloading()) {
        // Goes straight to the pop-up, past the shown flag, which is already set by now. The
        // callback waits for the outcome of this new pop-up.
        openPopUp();
    }
}

void SaleRouteBase::onSaleFinished(bool hasBought) {
    // Cleared so that a later run of a sale with the same id can open by itself. The callback
    // comes last, when the sale manager already knows the outcome.
    SalePopUpStates::setSaleShownStatus(*sale.info, false);
    SaleManager& sales = SaleManager::Instance();
    sales.setSaleBought(hasBought, sale.info->saleId());
    sales.finishActiveSale(sale);
    callCallback();
}

bool LastChanceSaleRouteBase::isTimeToShowPopup() const {
    // An expired sale opens even if it was shown on this level, because the last question is asked
    // when its pop-up closes.
    return sale.isExpired() || SaleRouteBase::isTimeToShowPopup();
}

void LastChanceSaleRouteBase::onExpire() {
    const Ref<LastChanceSaleRouteBase> self(this);
    // One answer finishes the sale unbought, the other opens the pop-up again. Closing that one
    // leads back here, as the sale is still expired.
    SureOfferPopUp::create([self] { self->onSaleFinished(false); }, [self] { self->openPopUp(); },
                           Translation::_("Last Chance"));
}

void MultipleSaleRouteBase::onSuccessPurchase(const SalePurchaseInfo& salePurchaseInfo) {
    SaleManager& sales = SaleManager::Instance();
    // Recorded before the check, so that this purchase counts. With three offers, the first two
    // purchases only call back and leave the sale running, and the third finishes it. An empty
    // list of offers finishes it too.
    sales.setOfferBought(salePurchaseInfo);
    const std::vector<SalePurchaseInfo> offers = sale.info->getPurchaseInfos();
    if (std::ranges::all_of(offers,
                            [&](const auto& offer) { return sales.isOfferBought(offer); })) {
        onSaleFinished(true);
    } else {
        callCallback();
    }
}
