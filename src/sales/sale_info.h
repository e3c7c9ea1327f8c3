#pragma once

#include "core/callbacks/callbacks.h"
#include "core/json/json.h"
#include "economy/rewards/transaction_benefit.h"
#include "framework/bootstrap/payment_product_id.h"
#include "framework/subjects/subject_context.h"
#include "framework/time/backend_time.h"
#include "platform/base/named_enum.h"

#include <optional>
#include <string>
#include <vector>

class IPurchasableProduct;
class InAppProduct;
class ISaleInfo;
struct Sale;

/// The kinds of sale. The numbers are stored, so none is ever reused.
NAMED_ENUM(SaleType, StarterPack = 1, EnergySale = 2, MilestoneSale = 5, TravelEventSale = 6,
           DisableAds = 7, NewStarterPack = 8, GeneratorsPackSale = 9, HeroDecorSale = 10,
           TournamentSale = 11, InventorySlotsOffer = 12, IndependenceDay = 13, VipSale = 14,
           RavavizoVidoHeroDecorSale = 15, SpecialMergePackSale = 16,
           RavavizoVido2HeroDecorSale = 17, RechargeOffer = 18, ZodidavidIvedaHeroDecorSale = 19,
           ChristmasEventHeroDecorSale = 20, ChristmasCurrencyOffer = 21);

/// Which players a sale is withheld from. A limit of 0 or less is no limit.
struct SaleLimit {
    /// Whole dollars: players whose largest payment is above it are left out.
    int maxHighestCheck = 0;
    /// Since the player's last payment.
    int minHoursSinceInApp = 0;
};

/// One thing that a sale sells: a store product, or a subscription.
struct SalePurchaseInfo {
    enum class Type { Product = 0, Subscription = 1 };

    static SalePurchaseInfo product(std::string saleId, std::string offerId,
                                    PaymentProductId paymentProductId);
    static SalePurchaseInfo subscription(std::string saleId, std::string offerId,
                                         std::string subscriptionProductId);

    bool isValid() const;

    std::string saleId;
    std::string offerId;
    PaymentProductId paymentProductId;
    std::string subscriptionProductId;
    /// What the price list grants for the product.
    std::optional<TransactionBenefit> saleBenefit;
    Ref<IPurchasableProduct> purchasableProduct;
    /// Products only.
    Ref<InAppProduct> concreteProduct;
    Type type = Type::Product;
};

/// Makes the definition of a kind of sale. Every definition is its own factory.
class ISaleFactory : public Object {
public:
    virtual SaleType getSaleType() const = 0;
    virtual Ref<ISaleInfo> getSaleInfo() = 0;
};

/// What a kind of sale sells, for how long, how often, to whom, and how it is shown. One object
/// lives for each registered kind through a log-in.
class ISaleInfo : public ISaleFactory {
public:
    Ref<ISaleInfo> getSaleInfo() override { return Ref<ISaleInfo>(this); }

    virtual std::string saleId() const = 0;
    /// The translated title.
    virtual std::string saleTitle() const = 0;
    /// Nothing, or an empty product id, keeps the sale from starting.
    virtual std::optional<PaymentProductId> paymentProductId() const = 0;
    virtual int64_t duration() const = 0;
    /// What must pass after the history's end time before the sale starts again.
    virtual int64_t interval() const { return 0; }
    /// The name under which scenes find the sale's map button.
    virtual std::string buttonTemplateId() const = 0;
    /// A started sale goes to the front of the list.
    virtual bool highPriority() const { return false; }
    virtual std::optional<SaleLimit> saleLimits() const { return std::nullopt; }
    /// The engine ends the sale once its end time has passed; otherwise its route does.
    virtual bool shouldFinishOnExpire() const { return true; }
    virtual bool isMultipleInApps() const = 0;

    /// Before a start, and when a running sale is read back from the record.
    virtual void init(SubjectContextRef /*context*/) {}
    /// The kind's own condition, asked after the payer limits.
    virtual bool canStart() = 0;
    virtual void onStart() {}
    virtual void onFinish() {}
    /// Shows the sale; `force` shows its pop-up even if it has been shown already.
    virtual void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) = 0;
    /// Stored in the history at each start, once: stepped kinds take their next step in it.
    virtual JSONObject getSaleParameters() { return {}; }
    virtual std::vector<SalePurchaseInfo> getPurchaseInfos() = 0;
};

/// A sale of one product.
class SingleSaleInfo : public ISaleInfo {
public:
    bool isMultipleInApps() const final { return false; }
    void onFinish() override { purchaseInfos_.reset(); }
    /// One purchase, whose offer id is the sale id and "_default".
    std::vector<SalePurchaseInfo> getPurchaseInfos() final;

protected:
    /// The `onFinish` of a kind whose restart interval counts from the moment it really ended.
    void finishRecordingEnd();

private:
    std::optional<std::vector<SalePurchaseInfo>> purchaseInfos_;
};

/// A sale of several products, which runs until all are bought.
class MultipleSaleInfo : public ISaleInfo {
public:
    bool isMultipleInApps() const final { return true; }
};

/// The step of a sale whose product rises after each purchase and falls after ignored runs.
class IncrementalSaleStage {
public:
    struct StageInfo {
        std::string title;
        PaymentProductId paymentProductId;
    };

    virtual ~IncrementalSaleStage() = default;

    virtual std::vector<StageInfo> getSaleStageInfos() const = 0;
    virtual int maxTimesIgnored() const = 0;

    /// The last run was bought.
    virtual void incrementStage();
    /// The last run was not.
    virtual void decrementStage();

    /// Those of the current stage; nothing outside the list.
    std::optional<PaymentProductId> paymentProductId() const;
    std::optional<std::string> title() const;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    int currentStage = 0;
    /// Runs in a row at this stage that were not bought.
    int currentIgnored = 0;

private:
    std::optional<StageInfo> current() const;
};

/// Up after a bought run, down after ignored ones; nothing before the first run.
void stepAfterLastRun(IncrementalSaleStage& stage, std::string_view saleId);
/// The stage kept in the parameters of the sale's history.
std::optional<JSONObject> savedStage(std::string_view saleId);

/// A one-product sale whose product is chosen by its stage `T`.
template <class T>
class IncrementalSaleInfo : public SingleSaleInfo {
public:
    static constexpr const char* SALE_STAGE_KEY = "saleStage";

    std::optional<PaymentProductId> paymentProductId() const final {
        return saleStage.paymentProductId();
    }
    bool canStart() final { return canStart(T(saleStage)); }

    /// Steps the stage after the last run, unless this is the first.
    JSONObject getSaleParameters() override {
        stepAfterLastRun(saleStage, saleId());
        return {{SALE_STAGE_KEY, saleStage}};
    }

protected:
    virtual bool canStart(T nextStage) = 0;

    /// The stage saved in the history of the sale, or a fresh one.
    static T readSavedStage(std::string_view saleId) {
        T stage;
        if (const std::optional<JSONObject> saved = savedStage(saleId)) {
            stage.fromJSON(*saved);
        }
        return stage;
    }

    /// Each kind reads it back in its constructor.
    T saleStage;
};

namespace SaleInfoExtensions {

/// The first purchase; a sale of several products logs that it was asked for one.
std::optional<SalePurchaseInfo> getPurchaseInfo(ISaleInfo& saleInfo);

} // namespace SaleInfoExtensions
