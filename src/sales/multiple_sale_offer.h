#pragma once

#include "popups/store/payer_offers.h"
#include "sales/sale_info.h"

#include <map>

/// Chooses, for each offer of a sale of several products, the day's offer of the player's payer
/// group; each start of the sale moves every offer on to its next day.
class MultipleSaleOffer {
public:
    static constexpr const char* TOTAL_CHECK_PARAMETER = "totalCheck";

    MultipleSaleOffer(std::string saleId, std::map<std::string, PayerOffers> payerOffers);

    /// One purchase for each offer, in the order of the offer ids.
    std::vector<SalePurchaseInfo> getPurchaseInfos();
    /// An empty product id when the offer has none.
    PaymentProductId getPaymentProductId(const std::string& offerId);
    /// The offer chosen last, or else the one that the sale's history names.
    const DailyOffer* getOfferForSale(const std::string& offerId);
    /// Throws for an offer id that the sale does not have.
    const DailyOffer* getOfferBySaleParameters(const std::string& offerId,
                                               const JSONObject& parameters);
    /// The parameters of a new start: every offer a day further, or back to its first day.
    JSONObject getSaleParameters();

private:
    std::string saleId_;
    std::map<std::string, PayerOffers> payerOffers_;
    std::map<std::string, const DailyOffer*> lastOffers_;
};

/// A sale of several products chosen by the player's payments, whose offers stay fixed while it
/// runs.
class MultipleContextualSaleInfo : public MultipleSaleInfo {
public:
    MultipleContextualSaleInfo(std::string saleId, std::map<std::string, PayerOffers> offersData);

    std::string saleId() const override { return saleId_; }
    std::vector<SalePurchaseInfo> getPurchaseInfos() final;
    void onFinish() override { purchaseInfos_.reset(); }
    JSONObject getSaleParameters() final { return multipleSaleOffer_.getSaleParameters(); }

protected:
    MultipleSaleOffer multipleSaleOffer_;

private:
    std::string saleId_;
    std::optional<std::vector<SalePurchaseInfo>> purchaseInfos_;
};
