/*
 * Sends an amount to the manager of its currency, and turns it into a transaction item or JSON.
 * Checks, grants and spends all find their manager through getManager and test the result for
 * null, so an unknown type has no effect on the player.
 */
#include "economy/wallet/currency.h"

#include "core/json/json.h"
#include "economy/rewards/transaction_items.h"
#include "economy/wallet/wallet_managers.h"

ICurrencyManager* Currency::getManager(CurrencyType currencyType) {
    switch (currencyType) {
    case CurrencyType::Coins:
        return &CoinsManager::Instance();
    case CurrencyType::Tickets:
        return &TicketsManager::Instance();
    case CurrencyType::Crystals:
        return &CrystalsManager::Instance();
    }
    // Reached only by a value that is none of the enumerators. A new currency needs its own case
    // here and in asTransactionItem, or it is treated as unknown.
    return nullptr;
}

bool Currency::isEnough(const std::optional<Currency>& currency) {
    if (!currency) {
        return true;
    }
    const ICurrencyManager* manager = getManager(currency->currencyType);
    // Holding exactly the price is enough: 50 held pays for 50.
    return manager && manager->isEnoughCurrency(currency->amount);
}

void Currency::addToPlayer(RefererCategory category, GameEconomyAnalyticsType analyticsType,
                           const CurrentEvent& eventInfo,
                           const std::optional<std::string>& productId) const {
    if (ICurrencyManager* manager = getManager(currencyType)) {
        manager->addCurrency(amount, category, analyticsType, eventInfo, productId);
    }
}

void Currency::subtractFromPlayer(RefererCategory category,
                                  const std::optional<TransactionBenefit>& prize,
                                  const CurrentEvent& eventInfo,
                                  const std::optional<std::string>& productId) const {
    if (ICurrencyManager* manager = getManager(currencyType)) {
        manager->subtractCurrency(amount, category, prize, eventInfo, productId);
    }
}

Ref<ITransactionItem> Currency::getTransactionItem() const {
    if (const Ref<ITransactionItem> item = CurrencyExtension::asTransactionItem(*this)) {
        return item;
    }
    // Callers get an item in every case; for an unknown type it is coins with the same amount.
    return makeRef<CoinsTransactionItem>(amount);
}

JSONObject Currency::toJSON() const {
    // The keys must stay the same as those that fromJSON reads.
    return {{"type", currencyType}, {"amount", amount}};
}

void Currency::fromJSON(const JSONObject& json) {
    json.read("type", currencyType).read("amount", amount);
}

Ref<ITransactionItem> CurrencyExtension::asTransactionItem(const Currency& currency) {
    switch (currency.currencyType) {
    case CurrencyType::Coins:
        return makeRef<CoinsTransactionItem>(currency.amount);
    case CurrencyType::Tickets:
        return makeRef<TicketsTransactionItem>(currency.amount);
    case CurrencyType::Crystals:
        return makeRef<CrystalsTransactionItem>(currency.amount);
    }
    return nullptr;
}
