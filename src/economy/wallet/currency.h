#pragma once

#include "analytics/analytics_types.h"
#include "app/scenes/in_game_event_info.h"
#include "economy/referer.h"
#include "platform/base/object.h"

#include <array>

class ICurrencyManager;
class ITransactionItem;
class JSONObject;
struct TransactionBenefit;

NAMED_ENUM(CurrencyType, Coins, Tickets, Crystals);

/// An amount of one currency, as a price or a prize. One of an unknown type cannot be afforded,
/// and is neither added nor subtracted.
struct Currency {
    static constexpr std::array SoftCurrencies{CurrencyType::Tickets, CurrencyType::Coins};
    static constexpr std::array HardCurrencies{CurrencyType::Crystals};

    /// Null for an unknown type.
    static ICurrencyManager* getManager(CurrencyType currencyType);
    /// No price at all is always affordable.
    static bool isEnough(const std::optional<Currency>& currency);

    void addToPlayer(RefererCategory category, GameEconomyAnalyticsType analyticsType,
                     const CurrentEvent& eventInfo,
                     const std::optional<std::string>& productId) const;
    void subtractFromPlayer(RefererCategory category,
                            const std::optional<TransactionBenefit>& prize,
                            const CurrentEvent& eventInfo,
                            const std::optional<std::string>& productId) const;
    /// An unknown type shows as coins.
    Ref<ITransactionItem> getTransactionItem() const;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
    bool operator==(const Currency&) const = default;

    CurrencyType currencyType = CurrencyType::Coins;
    int amount = 0;
};

namespace CurrencyExtension {

/// Empty for an unknown type.
Ref<ITransactionItem> asTransactionItem(const Currency& currency);

} // namespace CurrencyExtension
