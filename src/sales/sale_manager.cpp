/*
 * Runs the life of timed sales: kinds are registered, saved sales are restored, new ones start
 * while there is room, and each ends on purchase, expiry or the end of its merge event. Reading
 * the running sales through getActiveSales drives most of this: it finishes expired sales,
 * refreshes the statuses, then starts what may start. The running list lives in activeSales_, and
 * changes to it are published first and written to the player record afterwards, because the write
 * reads the published list. History changes are made on a copy and sent back as a pending action.
 */
#include "sales/sale_manager.h"

#include "analytics/analytics_manager.h"
#include "analytics/new_analytics_manager.h"
#include "app/config/game_features.h"
#include "app/events/event_window.h"
#include "app/events/merge_game_event.h"
#include "app/loading/load_game.h"
#include "app/scenes/game_scene.h"
#include "app/scenes/loading_overlay.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_tables_manager.h"
#include "core/storage/secured_key_value.h"
#include "economy/payments/payments_manager.h"
#include "economy/payments/product_id.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "sales/sale_actions.h"

#include <stdexcept>

namespace {

// In milliseconds and 64 bits wide, so a limit in hours is multiplied without overflow: 72 hours
// give 259200000, while 597 hours would already exceed a 32-bit int.
constexpr int64_t HOUR = 3600000;

// The two numbers are fallbacks for keys built from the kind, such as
// "limits.smallSale.maxHighestCheck". A value of zero or less switches that limit off in
// isStartConditionFullFilled.
SaleLimit limitsFromConfig(std::string_view kind, int maxHighestCheck, int minHoursSinceInApp) {
    const std::string prefix = fmt::format("limits.{}.", kind);
    return {RemoteConfig::getInt("sales", prefix + "maxHighestCheck", maxHighestCheck),
            RemoteConfig::getInt("sales", prefix + "minHoursSinceInApp", minHoursSinceInApp)};
}

// Both sources must agree. While this is false no sale counts as expired and getActiveSales gives
// an empty list, though activeSales_ keeps its content.
bool isTimeValid() {
    return !LoadGame::isTimeInvalid() && BackendTime::isTimeValid();
}

} // namespace

bool Sale::isExpired() const {
    // Runs through the end's own millisecond.
    return isTimeValid() && EventWindow::until(endTime).isPastEnd(BackendTime::BackendNow());
}

void Sale::startSaleRoute(bool force, CallbackVoid callback) const {
    info->startSaleRoute(force, *this, std::move(callback));
}

// Kinds are compared by id, so two info objects of one kind are equal. If either info is null the
// pointers decide: two nulls match, a null and a set one do not. The end time counts too, so an
// extended sale differs from its earlier self.
bool Sale::operator==(const Sale& other) const {
    const bool sameKind =
        info && other.info ? info->saleId() == other.info->saleId() : info == other.info;
    return sameKind && endTime == other.endTime;
}

SaleManager::SaleManager() = default;

bool SaleManager::isFeatureEnabled() {
    return GameFeatures::salesFeature();
}

SubjectContextRef SaleManager::context() {
    return LocalApi::ManagersContext();
}

SaleLimit SaleManager::smallSalesLimit() {
    return limitsFromConfig("smallSale", 10, 72);
}

SaleLimit SaleManager::energySaleLimit() {
    return limitsFromConfig("energySale", 10, 0);
}

// Registration must come before readActiveSales, which finds each saved sale's info among the
// registered kinds and would otherwise drop them all. The lists are cleared first so that a
// repeated call does not register kinds twice; currentSessionNewSales_ is kept.
void SaleManager::init() {
    availableSales_.clear();
    availableSalesPriorityList_.clear();
    isInitialised_ = true;
    if (!isFeatureEnabled()) {
        return;
    }
    registerSales();
    readActiveSales();
    PaymentsManager::Instance().purchaseConfirmed().subscribe(
        context(), [this](const PaymentProductId& product) { endSaleIfItIsActive(product); }, true);
    const IMergeGameEvents& events = Provided<IMergeGameEvents>::get();
    events.activeEventFinished().subscribe(
        context(),
        [this](const Ref<IMergeGameEvent>& event) {
            if (event) {
                onMergeEventFinished(event->getEventSales());
            }
        },
        true);
    events.activeEventExtended().subscribe(
        context(),
        [this](const Ref<IMergeGameEvent>& event) {
            if (event) {
                onMergeEventExtended(event->getEventSales());
            }
        },
        true);
}

// saleKinds_ only borrows the vector given to setSaleKinds, which therefore has to outlive every
// use here.
const std::vector<SaleManager::SaleKind>& SaleManager::saleKinds() {
    static const std::vector<SaleKind> none;
    return saleKinds_ ? *saleKinds_ : none;
}

void SaleManager::setSaleStatuses() {
    salesStatuses_.clear();
    for (const SaleKind& kind : saleKinds()) {
        // A kind without an isRegistered function counts as switched on.
        salesStatuses_[kind.saleId] = !kind.isRegistered || kind.isRegistered();
    }
}

void SaleManager::registerSales() {
    setSaleStatuses();
    for (const SaleKind& kind : saleKinds()) {
        if (salesStatuses_[kind.saleId]) {
            // The factory goes in before the status is asked, since getSaleStatusById looks the
            // kind up here and would answer NotAvailable. Ids must be unique: a repeated one would
            // replace the factory and appear twice in the priority list. The factory must not be
            // null, as getSaleInfoById calls it unchecked.
            availableSales_[kind.saleId] = kind.create();
            availableSalesPriorityList_.emplace_back(kind.saleId, getSaleStatusById(kind.saleId));
        }
    }
}

std::vector<std::string> SaleManager::registeredSaleIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, status] : availableSalesPriorityList_) {
        ids.push_back(id);
    }
    return ids;
}

// Moves a list found in device storage into the player record. The key is deleted only after the
// action has been added, so an interruption in between leaves the list to be sent again. With the
// key gone, later calls do nothing.
void SaleManager::readStorageData() {
    const auto stored = SecuredKeyValue::read<SaleRestartInfoContainer>(STORAGE_SALE_RESTART_INFO);
    if (!stored) {
        return;
    }
    ApiPendingActions::Instance().addAction(makeRef<SaveActiveSalesAction>(stored->salesInfoList),
                                            PendingActionMode::SaveImmediately);
    SecuredKeyValue::deleteKey(STORAGE_SALE_RESTART_INFO);
}

// Restores sales without onStart or a new history entry, since they are already under way. Saved
// sales whose kind is not registered or has no product are left out of the running list; the
// record itself changes at the next writeSale. Sales past their end are restored too and left for
// finishActiveSaleIfNeeded.
void SaleManager::readActiveSales() {
    if (!isFeatureEnabled()) {
        return;
    }
    readStorageData();
    std::vector<Sale> sales;
    for (const SaleRestartInfo& saved :
         *Api::Instance().currentPlayer()->ongoingEvents.activeSales) {
        const Ref<ISaleInfo> info = getSaleInfoById(saved.saleId);
        if (!info) {
            continue;
        }
        // The product is asked for only after init, the same order as in startNewSale.
        info->init(context());
        const std::optional<PaymentProductId> product = info->paymentProductId();
        if (!product || product->productId.empty()) {
            continue;
        }
        // Despite its name, timeTillSaleEnd holds the moment of the end, not a remaining span:
        // writeSale stores endTime there.
        sales.push_back({info, saved.timeTillSaleEnd});
    }
    activeSales_.setValue(std::move(sales));
}

std::vector<Sale> SaleManager::getActiveSales() {
    if (!isTimeValid() || !isInitialised_) {
        return {};
    }
    // Finishing comes first because it frees places. With three running and one expired, two
    // remain, the refresh can turn a StandBy kind Visible, and that kind may start in the same
    // call. Without the refresh its old StandBy would still block it.
    finishActiveSaleIfNeeded();
    // Asked at the end of every move. With every place taken no sale can start, and the statuses,
    // which only the starting of sales reads, would say of each one no more than that it waits.
    if (Lists::count(activeSales_.value()) < MAX_ACTIVE_SALES_COUNT) {
        updateSalesStatuses();
        generateAllAvailableSells();
    }
    return activeSales_.value();
}

std::optional<Sale> SaleManager::getActiveSaleById(std::string_view saleId) const {
    for (const Sale& sale : activeSales_.value()) {
        if (sale.info->saleId() == saleId) {
            return sale;
        }
    }
    return std::nullopt;
}

// Goes through getActiveSales, so asking can itself finish or start sales. Use getActiveSaleById
// for a plain lookup.
bool SaleManager::isSaleActive(std::string_view id) {
    if (!isFeatureEnabled()) {
        return false;
    }
    return std::ranges::any_of(getActiveSales(),
                               [&](const Sale& sale) { return sale.info->saleId() == id; });
}

// Any starting happens inside getActiveSales and is not aimed at this type. The outer loop follows
// registration order, so if two sales of the type run, the kind registered first wins even when
// the other stands earlier in the running list.
std::optional<Sale> SaleManager::tryToStartSaleByType(SaleType saleType) {
    const std::vector<Sale> active = getActiveSales();
    for (const auto& [id, status] : availableSalesPriorityList_) {
        // The lookup cannot throw: registerSales adds each id to the map and the list together.
        if (availableSales_.at(id)->getSaleType() != saleType) {
            continue;
        }
        for (const Sale& sale : active) {
            if (sale.info->saleId() == id) {
                return sale;
            }
        }
    }
    return std::nullopt;
}

Ref<ISaleInfo> SaleManager::getSaleInfoById(std::string_view id) const {
    const auto found = availableSales_.find(id);
    return found == availableSales_.end() ? Ref<ISaleInfo>() : found->second->getSaleInfo();
}

// A detached copy made through JSON. Editing it changes nothing in the player record until it is
// handed to updateSaleHistory.
SaleHistory SaleManager::history() {
    SaleHistory copy;
    copy.fromJSON(Api::Instance().currentPlayer()->ongoingEvents.salesHistory->toJSON());
    return copy;
}

// The pointer is borrowed from the player's history; callers here read it at once and do not store
// it.
const SaleHistoryInfo* SaleManager::getSaleHistoryInfo(std::string_view saleId) {
    const Ref<Player> player = Api::Instance().currentPlayer();
    return player ? player->ongoingEvents.salesHistory->getSaleInfoById(saleId) : nullptr;
}

// Each offer has its own object in the sale's custom parameters, under its offerId. A missing
// entry, missing parameters or a missing object all mean not bought.
bool SaleManager::isOfferBought(const SalePurchaseInfo& purchaseInfo) const {
    const SaleHistoryInfo* entry = getSaleHistoryInfo(purchaseInfo.saleId);
    if (!entry || !entry->customParameters) {
        return false;
    }
    const std::optional<JSONObject> status =
        entry->customParameters->getObject(purchaseInfo.offerId);
    if (!status) {
        return false;
    }
    OfferStatus offer;
    offer.fromJSON(*status);
    return offer.isBought;
}

Ref<InAppProduct> SaleManager::getProduct(const ISaleInfo& saleInfo) {
    const std::optional<PaymentProductId> product = saleInfo.paymentProductId();
    return product ? ProductId::getInAppProduct(product->productId) : Ref<InAppProduct>();
}

std::optional<InAppPrice> SaleManager::getPrice(const ISaleInfo& saleInfo) {
    const Ref<InAppProduct> product = getProduct(saleInfo);
    return product ? std::optional(product->price) : std::nullopt;
}

void SaleManager::finishActiveSaleIfNeeded() {
    // Walks a copy, because finishing a sale replaces the list in activeSales_ and would
    // invalidate the iteration. A sale whose info declines to finish on expiry stays and keeps
    // holding one of the places.
    for (const Sale& sale : std::vector<Sale>(activeSales_.value())) {
        if (sale.isExpired() && sale.info->shouldFinishOnExpire()) {
            finishActiveSale(sale);
        }
    }
}

void SaleManager::updateSalesStatuses() {
    for (auto& [id, status] : availableSalesPriorityList_) {
        status = getSaleStatusById(id);
    }
}

SaleStatus SaleManager::getSaleStatusById(std::string_view id) const {
    const Ref<ISaleInfo> info = getSaleInfoById(id);
    if (!info || !isStartConditionFullFilled(*info)) {
        return SaleStatus::NotAvailable;
    }
    // A running sale stays Visible even when every place is taken. With three running, those three
    // are Visible if their conditions still hold, while a fourth kind that could start is StandBy.
    if (Lists::count(activeSales_.value()) < MAX_ACTIVE_SALES_COUNT || getActiveSaleById(id)) {
        return SaleStatus::Visible;
    }
    return SaleStatus::StandBy;
}

// The payer limits are checked before the kind's own canStart, and a kind without limits goes
// straight to it.
bool SaleManager::isStartConditionFullFilled(ISaleInfo& info) const {
    if (const std::optional<SaleLimit> limits = info.saleLimits()) {
        // The limit itself still passes: with 10, a highest check of 10 is allowed and 11 is
        // refused.
        if (limits->maxHighestCheck > 0 &&
            PayerStatistics::getHighestCheck(0) > limits->maxHighestCheck) {
            return false;
        }
        const BackendTime lastPayment = PayerStatistics::getLastPaymentDate();
        // A player with no recorded payment has no time set and passes, however long the required
        // wait.
        if (limits->minHoursSinceInApp > 0 && lastPayment.isTimeSet() &&
            !EventWindow::mayReturn(lastPayment, limits->minHoursSinceInApp * HOUR,
                                    BackendTime::BackendNow())) {
            return false;
        }
    }
    return info.canStart();
}

// A sale with no history entry has nothing to wait for.
bool SaleManager::isEnoughTimePassedSinceLastSale(const ISaleInfo& info) const {
    const SaleHistoryInfo* entry = getSaleHistoryInfo(info.saleId());
    // Strictly after the interval: its own last millisecond is still too soon.
    return !entry || EventWindow{entry->timeSaleFinished, info.interval()}.isPastEnd(
                         BackendTime::BackendNow());
}

// Ignoring the conditions skips the payer limits, canStart and the interval, but never the feature
// switch.
bool SaleManager::canStartSale(ISaleInfo& info, bool ignoreSaleConditions) const {
    if (!isFeatureEnabled()) {
        return false;
    }
    return ignoreSaleConditions ||
           (isStartConditionFullFilled(info) && isEnoughTimePassedSinceLastSale(info));
}

Ref<ISaleInfo> SaleManager::getSaleInfoToStart(std::string_view id,
                                               bool ignoreSaleConditions) const {
    const auto status = Lists::findIf(availableSalesPriorityList_,
                                      [&](const auto& entry) { return entry.first == id; });
    const Ref<ISaleInfo> info = getSaleInfoById(id);
    // Only StandBy blocks by status. NotAvailable is let through on purpose of the order here:
    // canStartSale judges the conditions afresh, so a forced start that ignores them still works.
    // An unregistered or already running kind gives null.
    if (!status || status->second == SaleStatus::StandBy || !info || getActiveSaleById(id) ||
        !canStartSale(*info, ignoreSaleConditions)) {
        return {};
    }
    return info;
}

void SaleManager::generateAllAvailableSells() {
    for (const std::string& id : registeredSaleIds()) {
        // Counted anew on each pass, as each start may take a place. With two running, the first
        // kind that starts fills the third and the next pass returns. A kind that turns out to
        // have no product takes no place and the loop goes on.
        if (Lists::count(activeSales_.value()) >= MAX_ACTIVE_SALES_COUNT) {
            return;
        }
        if (const Ref<ISaleInfo> info = getSaleInfoToStart(id, false)) {
            startNewSale(info, BackendTime::BackendNow() + info->duration());
        }
    }
}

std::optional<Sale> SaleManager::forceStartSale(std::string_view saleId,
                                                bool ignoreSaleConditions) {
    const Ref<ISaleInfo> info = getSaleInfoToStart(saleId, ignoreSaleConditions);
    // The room is checked here as well because a NotAvailable status says nothing about free
    // places.
    if (!info || Lists::count(activeSales_.value()) >= MAX_ACTIVE_SALES_COUNT) {
        return std::nullopt;
    }
    return startNewSale(info, BackendTime::BackendNow() + info->duration());
}

// Checks neither the room nor the start conditions nor whether the kind already runs; callers must
// have done so. Without a product it gives up before onStart, leaving the list, the history and
// the session record untouched.
std::optional<Sale> SaleManager::startNewSale(const Ref<ISaleInfo>& info, BackendTime endTime) {
    info->init(context());
    const std::optional<PaymentProductId> product = info->paymentProductId();
    if (!product || product->productId.empty()) {
        return std::nullopt;
    }
    info->onStart();
    currentSessionNewSales_.push_back(info->saleId());

    const Sale sale{info, endTime};
    std::vector<Sale> sales = activeSales_.value();
    // A high priority sale goes to the front: with A and B running, C gives C, A, B; otherwise A,
    // B, C.
    if (info->highPriority()) {
        sales.insert(sales.begin(), sale);
    } else {
        sales.push_back(sale);
    }
    publish(std::move(sales));

    SaleHistory saved = history();
    // A kind that ran before keeps its history entry, with the bought flag cleared so that the
    // earlier purchase does not count against the new run.
    if (saved.isContainsSale(info->saleId())) {
        saved.addCustomParameters(info->saleId(), info->getSaleParameters());
        saved.setSaleBought(false, info->saleId());
    } else {
        saved.addNewHistoryInfo(*info, endTime);
    }
    updateSaleHistory(std::move(saved));
    writeSale();
    return sale;
}

void SaleManager::finishActiveSale(const Sale& sale) {
    finishActiveSaleById(sale.info->saleId());
}

// onFinish and the saleFinished_ listeners run before the shorter list is published, so
// activeSales_ still contains the sale while they are called. An unknown id finishes nothing but
// still publishes and writes the unchanged list.
void SaleManager::finishActiveSaleById(std::string_view saleId) {
    std::vector<Sale> remaining;
    std::vector<Sale> finished;
    for (const Sale& sale : activeSales_.value()) {
        (sale.info->saleId() == saleId ? finished : remaining).push_back(sale);
    }
    for (const Sale& sale : finished) {
        sale.info->onFinish();
        saleFinished_.emit(sale);
    }
    publish(std::move(remaining));
    writeSale();
}

// Works on a copy, since finishActiveSale replaces the list. Suppose a sale of several offers has
// P as its own product: a payment for its offer Q marks Q as bought and the sale runs on, while a
// payment for P also ends it.
void SaleManager::endSaleIfItIsActive(const PaymentProductId& productId) {
    for (const Sale& sale : std::vector<Sale>(activeSales_.value())) {
        if (sale.info && sale.info->isMultipleInApps()) {
            markOfferBought(*sale.info, productId);
        }
        if (!sale.info || sale.info->paymentProductId() != productId) {
            continue;
        }
        // A sale of one product is bought once it is paid, wherever the payment was made. A
        // sale of several keeps the rest of the bookkeeping of its offers in its route.
        if (!sale.info->isMultipleInApps()) {
            setSaleBought(true, sale.info->saleId());
        }
        finishActiveSale(sale);
        saveSaleState(*sale.info, OfferState::Conversion);
    }
}

void SaleManager::markOfferBought(ISaleInfo& info, const PaymentProductId& productId) {
    // Sold out from the payment on, so that a game killed before its route heard of it cannot
    // sell the offer twice.
    for (const SalePurchaseInfo& offer : info.getPurchaseInfos()) {
        // Offers already marked are skipped, so a repeated confirmation does not write the history
        // again.
        if (offer.paymentProductId == productId && !isOfferBought(offer)) {
            setOfferBought(offer);
        }
    }
}

void SaleManager::onMergeEventFinished(const std::vector<std::string>& eventSales) {
    for (const std::string& saleId : eventSales) {
        // The check spares a needless publish and save for event sales that are not running.
        if (getActiveSaleById(saleId)) {
            finishActiveSaleById(saleId);
        }
    }
}

void SaleManager::onMergeEventExtended(const std::vector<std::string>& eventSales) {
    for (const std::string& saleId : eventSales) {
        updateActiveSaleEndTime(saleId);
    }
}

void SaleManager::updateActiveSaleEndTime(std::string_view saleId) {
    std::vector<Sale> sales = activeSales_.value();
    const auto sale = std::ranges::find_if(
        sales, [&](const Sale& each) { return each.info && each.info->saleId() == saleId; });
    if (sale == sales.end()) {
        return;
    }
    // Counted from now, not added to the old end: with 2 hours left and a duration of 24, the sale
    // ends in 24 hours, not 26. The history gets the same time, because the interval before the
    // next run is measured from it.
    sale->endTime = BackendTime::BackendNow() + sale->info->duration();
    SaleHistory saved = history();
    saved.setSaleFinishedTime(sale->endTime, saleId);
    updateSaleHistory(std::move(saved));
    publish(std::move(sales));
    writeSale();
}

void SaleManager::setSaleBought(bool hasBought, std::string_view saleId) {
    SaleHistory saved = history();
    saved.setSaleBought(hasBought, saleId);
    updateSaleHistory(std::move(saved));
}

void SaleManager::setSaleFinishedTime(BackendTime time, std::string_view saleId) {
    SaleHistory saved = history();
    saved.setSaleFinishedTime(time, saleId);
    updateSaleHistory(std::move(saved));
}

// Does nothing for a kind that is not registered.
void SaleManager::setOfferBought(const SalePurchaseInfo& salePurchaseInfo) {
    const Ref<ISaleInfo> info = getSaleInfoById(salePurchaseInfo.saleId);
    if (!info) {
        return;
    }
    SaleHistory saved = history();
    const SaleHistoryInfo* entry = saved.getSaleInfoById(info->saleId());
    // Starts from the stored parameters so that the states of the other offers survive; the info's
    // own parameters serve only when none are stored. Likewise the offer's stored status is read
    // first, so only isBought changes.
    JSONObject parameters = entry && entry->customParameters ? entry->customParameters->clone()
                                                             : info->getSaleParameters();
    OfferStatus status;
    if (const std::optional<JSONObject> stored = parameters.getObject(salePurchaseInfo.offerId)) {
        status.fromJSON(*stored);
    }
    status.isBought = true;
    parameters.set(salePurchaseInfo.offerId, status);
    saved.addCustomParameters(info->saleId(), parameters);
    updateSaleHistory(std::move(saved));
}

// The arguments are taken by value because the coroutine outlives the call that started it, and
// references could dangle across co_await. Nothing here ends the sale or marks it bought; that
// follows from the confirmed purchase, through endSaleIfItIsActive.
Task<bool> SaleManager::buySalePurchase(SalePurchaseInfo salePurchaseInfo, PurchaseReferer referer,
                                        CurrentEvent eventInfo) {
    switch (salePurchaseInfo.type) {
    case SalePurchaseInfo::Type::Product: {
        if (!co_await PaymentsManager::Instance().buySalePurchase(salePurchaseInfo.paymentProductId,
                                                                  salePurchaseInfo.saleId, referer,
                                                                  std::move(eventInfo))) {
            co_return false;
        }
        applyBalances();
        co_return true;
    }
    case SalePurchaseInfo::Type::Subscription: {
        GameScene* scene = GameScene::activeScene();
        if (scene) {
            scene->loading().show();
        }
        const Ref<InAppSubscription> subscription =
            SubscriptionsCoreManager::Instance().getSubscription(
                salePurchaseInfo.subscriptionProductId);
        const PaymentProvider::PurchaseResult result =
            co_await SubscriptionsCoreManager::Instance().buySubscriptionAsync(subscription, "");
        if (scene) {
            scene->loading().hide();
        }
        co_return result.success;
    }
    }
    // Reached only for a type that matches neither case.
    co_return false;
}

void SaleManager::applyBalances() {
    // Inventory slots bought in a sale take effect at once.
    if (const Ref<IMergeTableController> board =
            MergeTablesManager::Instance().getMainTableController()) {
        board->inventoryController().tryToApplyInventorySlotsBalance();
    }
}

void SaleManager::onSalePopUpOpened(const Ref<ISaleInfo>& saleInfo) {
    if (!saleInfo) {
        Log::exception(std::runtime_error("Sale info missing"));
        return;
    }
    saveSaleState(*saleInfo, OfferState::ShowOffer);
    NewAnalyticsManager::Instance().logShopOpened(GameShopType::Sale, saleInfo->saleId());
}

void SaleManager::saveSaleState(const ISaleInfo& info, OfferState state) const {
    const PaymentProductId product = info.paymentProductId().value_or(PaymentProductId{});
    // The separator stays even without a child product: a sale "summer" with child "p1" is logged
    // as "summer::p1", and without one as "summer::".
    const std::string offerName = info.saleId() + "::" + product.childProductId.value_or("");
    AnalyticsManager::Instance().logOfferState(offerName, product, state, OfferReferrer::SalePopUp);
}

void SaleManager::publish(std::vector<Sale> sales) {
    activeSales_.setValue(std::move(sales));
}

// Saves the whole published list, so call it after publish or the previous list is stored. With no
// sales running it saves an empty list, which keeps finished ones from being restored.
void SaleManager::writeSale() const {
    std::vector<SaleRestartInfo> saved;
    for (const Sale& sale : activeSales_.value()) {
        saved.push_back({sale.info->saleId(), sale.endTime});
    }
    ApiPendingActions::Instance().addAction(makeRef<SaveActiveSalesAction>(std::move(saved)),
                                            PendingActionMode::SaveImmediately);
}

// Takes a whole history, not a change to it, so pass an edited copy from history() and not a fresh
// object.
void SaleManager::updateSaleHistory(SaleHistory history) {
    ApiPendingActions::Instance().addAction(makeRef<UpdateSaleHistoryAction>(std::move(history)),
                                            PendingActionMode::SaveImmediately);
}
