#pragma once

#include "framework/patterns/manager.h"
#include "platform/base/ordered.h"

#include <string>

/// Crystal prices that rise a step with each purchase, and fall a step every four hours after the
/// last one. An id that it does not know keeps its basic price.
class ProgressivePricesManager : public Manager<ProgressivePricesManager> {
public:
    static constexpr const char* DUPLICATE_BOOSTER_PURCHASE_ID = "store-duplicate";
    static constexpr const char* SPLIT_BOOSTER_PURCHASE_ID = "store-split";
    static constexpr const char* SUPERCHARGER_BOOSTER_PURCHASE_ID = "store-supercharger";

    void init() override;

    /// Lets the price fall with the time that has passed; call it before reading one.
    void updateProgressivePrices(const std::string& priceId);
    int getProgressivePrice(const std::string& priceId, int basicPrice) const;
    /// One step up, after a purchase.
    void buyProgressiveElement(const std::string& priceId);

private:
    /// How long after its last purchase each price is back at the start.
    OrderedMap<std::string, std::int64_t> refreshMaxTime_;
};
