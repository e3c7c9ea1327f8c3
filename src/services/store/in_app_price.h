#pragma once

#include "platform/base/decimal.h"

#include <string>

class JSONObject;

/// An amount of real money.
struct InAppPrice {
    /// What a product of the price list costs: its whole dollars less a cent.
    static InAppPrice fromDollarPrice(int dollars);

    /// As the player reads it: "$4.99", "75kr", "Free".
    std::string ToString() const;
    void fromJSON(const JSONObject& json);

    Decimal amount;
    /// An ISO 4217 code.
    std::string currency = "USD";
};

namespace CurrencyFormat {

std::string format(const InAppPrice& price);

} // namespace CurrencyFormat
