#pragma once

#include "analytics/analytics_types.h"
#include "app/scenes/in_game_event_info.h"
#include "economy/referer.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "sales/sale_info.h"
#include "sales/sale_records.h"
#include "services/store/in_app_price.h"

#include <functional>
#include <map>

/// One running sale.
struct Sale {
    /// Never while the time is reloading: a sale ends only on a time that can be trusted.
    bool isExpired() const;
    /// Hands over to the kind's route.
    void startSaleRoute(bool force, CallbackVoid callback) const;
    bool operator==(const Sale& other) const;

    Ref<ISaleInfo> info;
    BackendTime endTime;
};

NAMED_ENUM(SaleStatus, Visible = 1, StandBy = 2, NotAvailable = 3);

/// Decides which timed offers run: it registers the kinds that are switched on, keeps at most three
/// running, starts new ones whenever the running ones are read and there is room, ends them on
/// purchase and on expiry, and keeps the history of every sale in the player record.
class SaleManager : public Manager<SaleManager> {
public:
    static constexpr int MAX_ACTIVE_SALES_COUNT = 3;
    /// Where old versions kept the running sales on the device.
    static constexpr const char* STORAGE_SALE_RESTART_INFO = "sm.sale_restart_info";
    static constexpr int64_t BasicSameSaleInterval = 0;

    /// Makes a kind's definition.
    using SaleFactoryResultDelegate = std::function<Ref<ISaleFactory>()>;
    /// One kind of sale, in the order in which new sales are tried.
    struct SaleKind {
        std::string saleId;
        SaleFactoryResultDelegate create;
        /// Asked at each registration.
        std::function<bool()> isRegistered;
    };

    SaleManager();

    void init() override;

    /// Ends what has expired, starts what may start, and gives the running sales. Empty while the
    /// server time is invalid and before `init`.
    std::vector<Sale> getActiveSales();
    const IBehaviorSubjectReadonly<std::vector<Sale>>& activeSales() const { return activeSales_; }
    const Subject<Sale>& saleFinished() const { return saleFinished_; }
    /// Without a refresh.
    std::optional<Sale> getActiveSaleById(std::string_view saleId) const;
    bool isSaleActive(std::string_view id);
    /// The running sale of the first registered kind of that type, after a refresh.
    std::optional<Sale> tryToStartSaleByType(SaleType saleType);
    Ref<ISaleInfo> getSaleInfoById(std::string_view id) const;
    const std::map<std::string, Ref<ISaleFactory>, std::less<>>& getAvailableSales() const {
        return availableSales_;
    }
    std::vector<std::string> registeredSaleIds() const;
    /// Null when the sale never started.
    static const SaleHistoryInfo* getSaleHistoryInfo(std::string_view saleId);
    bool isOfferBought(const SalePurchaseInfo& purchaseInfo) const;
    static Ref<InAppProduct> getProduct(const ISaleInfo& saleInfo);
    static std::optional<InAppPrice> getPrice(const ISaleInfo& saleInfo);
    const std::vector<std::string>& salesStartedInCurrentSession() const {
        return currentSessionNewSales_;
    }
    static bool isFeatureEnabled();
    static SubjectContextRef context();

    // The payer limits that several kinds share, read anew on every use.
    static SaleLimit smallSalesLimit();
    static SaleLimit energySaleLimit();

    /// Null when it may not start, or three sales run.
    std::optional<Sale> forceStartSale(std::string_view saleId, bool ignoreSaleConditions);
    std::optional<Sale> startNewSale(const Ref<ISaleInfo>& info, BackendTime endTime);
    void finishActiveSale(const Sale& sale);
    void finishActiveSaleById(std::string_view saleId);
    /// A purchase of the product has been confirmed, wherever it was made.
    void endSaleIfItIsActive(const PaymentProductId& productId);
    void markOfferBought(ISaleInfo& info, const PaymentProductId& productId);

    /// A merge event that owns these sales has finished, or has been extended.
    void onMergeEventFinished(const std::vector<std::string>& eventSales);
    void onMergeEventExtended(const std::vector<std::string>& eventSales);
    /// A running sale lasts its duration again from now.
    void updateActiveSaleEndTime(std::string_view saleId);

    void setSaleBought(bool hasBought, std::string_view saleId);
    void setSaleFinishedTime(BackendTime time, std::string_view saleId);
    void setOfferBought(const SalePurchaseInfo& salePurchaseInfo);
    /// Applies what the sale's balances do at once, as inventory slots.
    Task<bool> buySalePurchase(SalePurchaseInfo salePurchaseInfo, PurchaseReferer referer,
                               CurrentEvent eventInfo);
    /// Reports that the sale's offer has been shown.
    void onSalePopUpOpened(const Ref<ISaleInfo>& saleInfo);

    /// The kinds in the order in which new sales are tried. The roof lists them, every feature's
    /// sales among them, and sets them once at start-up; none until then.
    static const std::vector<SaleKind>& saleKinds();
    static void setSaleKinds(const std::vector<SaleKind>& kinds) { saleKinds_ = &kinds; }

private:
    void setSaleStatuses();
    void registerSales();
    void readActiveSales();
    void readStorageData();
    void applyBalances();
    void finishActiveSaleIfNeeded();
    void updateSalesStatuses();
    void generateAllAvailableSells();
    SaleStatus getSaleStatusById(std::string_view id) const;
    bool isStartConditionFullFilled(ISaleInfo& info) const;
    bool isEnoughTimePassedSinceLastSale(const ISaleInfo& info) const;
    bool canStartSale(ISaleInfo& info, bool ignoreSaleConditions) const;
    Ref<ISaleInfo> getSaleInfoToStart(std::string_view id, bool ignoreSaleConditions) const;
    void publish(std::vector<Sale> sales);
    void writeSale() const;

    static inline const std::vector<SaleKind>* saleKinds_ = nullptr;
    static void updateSaleHistory(SaleHistory history);
    static SaleHistory history();
    void saveSaleState(const ISaleInfo& info, OfferState state) const;

    bool isInitialised_ = false;
    std::map<std::string, Ref<ISaleFactory>, std::less<>> availableSales_;
    /// In registration order.
    std::vector<std::pair<std::string, SaleStatus>> availableSalesPriorityList_;
    std::vector<std::string> currentSessionNewSales_;
    std::map<std::string, bool, std::less<>> salesStatuses_;
    BehaviorSubjectRepeat<std::vector<Sale>> activeSales_;
    Subject<Sale> saleFinished_;
};
