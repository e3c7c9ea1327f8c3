/*
 * Turns an amount and a currency code into the text of a price. Formatting looks the code up in a
 * table that is built on first use and then shared by later calls; the table decides the symbol,
 * its side and the rounding. Amounts stay decimal throughout, so the test for zero is exact.
 */
#include "services/store/in_app_price.h"

#include "core/json/json.h"
#include "core/text/translation.h"
#include "platform/base/log.h"
#include "platform/base/ordered.h"

namespace {

struct CurrencyInfo {
    std::string symbol;
    /// Whether the symbol comes before the number.
    bool pre = false;
    // Digits kept after the point; 0 is for currencies shown in whole units.
    int decimals = 2;
};

using Symbols = std::initializer_list<std::pair<const char*, const char*>>;

OrderedMap<std::string, CurrencyInfo> makeCurrencies() {
    const Symbols before = {
        {"USD", "$"},    {"SGD", "S$"},  {"EUR", "€"},     {"TRY", "₺"},    {"ZAR", "R"},
        {"BHD", "BD"},   {"HKD", "HK$"}, {"NIO", "C$"},    {"TWD", "NT$"},  {"NZD", "NZ$"},
        {"CZK", "Kč"},   {"AUD", "A$"},  {"THB", "฿"},     {"BOB", "Bs"},   {"BRL", "B$"},
        {"MXN", "Mex$"}, {"ILS", "₪"},   {"HNL", "L"},     {"MOP", "MOP$"}, {"COP", "$"},
        {"UYU", "$U"},   {"CRC", "₡"},   {"EGP", "E£"},    {"CAD", "C$"},   {"LVL", "Ls"},
        {"INR", "₹"},    {"GTQ", "Q"},   {"VEF", "Bs.F."}, {"DOP", "RD$"},  {"CNY", "¥"},
        {"ARS", "$"},    {"GBP", "£"},   {"MYR", "RM"},    {"IDR", "Rp"}};
    const Symbols beforeWholeUnits = {{"JPY", "¥"}, {"PYG", "₲"}, {"KRW", "₩"}, {"CLP", "$"}};
    const Symbols after = {{"RON", "LEU"}, {"SEK", "kr"},  {"CHF", "Fr."}, {"ISK", "kr;"},
                           {"JOD", "JD"},  {"DKK", "kr"},  {"QAR", "QR"},  {"LTL", "Lt;"},
                           {"AED", "AED"}, {"SAR", "SR"},  {"NOK", "kr"},  {"UAH", "грн."},
                           {"BGN", "lev"}, {"PLN", "zł"},  {"PEN", "S/."}, {"PHP", "PhP"},
                           {"RUB", "pyб"}, {"RSD", "RSD"}, {"HRK", "kn"}};
    const Symbols afterWholeUnits = {{"VND", "₫"}, {"HUF", "Ft"}};

    OrderedMap<std::string, CurrencyInfo> currencies;
    // Symbols is only a view of its pairs, so passing it by value is cheap. The map copies the
    // texts into strings and outlives the lists.
    const auto add = [&currencies](Symbols symbols, bool pre, int decimals) {
        for (const auto& [code, symbol] : symbols) {
            currencies.set(code, {symbol, pre, decimals});
        }
    };
    add(before, true, 2);
    add(beforeWholeUnits, true, 0);
    add(after, false, 2);
    add(afterWholeUnits, false, 0);
    return currencies;
}

} // namespace

InAppPrice InAppPrice::fromDollarPrice(int dollars) {
    // 5 dollars become 5 * 100 - 1 = 499 cents, which is 4.99. The 64-bit factor keeps the product
    // from overflowing an int.
    return {Decimal::fromCents(dollars * std::int64_t{100} - 1), "USD"};
}

std::string InAppPrice::ToString() const {
    return CurrencyFormat::format(*this);
}

void InAppPrice::fromJSON(const JSONObject& json) {
    amount = Decimal::fromFloat(json.get<float>("amount"));
    json.read("currency", currency);
}

std::string CurrencyFormat::format(const InAppPrice& price) {
    static const OrderedMap<std::string, CurrencyInfo> CURRENCIES = makeCurrencies();
    // This test comes before the one for the currency, so a free product needs no code and logs no
    // error.
    if (price.amount == Decimal()) {
        return Translation::_("Free");
    }
    if (price.currency.empty()) {
        Log::error("Missing curreny code. Price:{}", price.amount.toString());
        // The second call has a code, so the recursion ends there.
        return format({price.amount, "USD"});
    }
    // An unknown code serves as its own symbol, with the defaults of CurrencyInfo: 4.99 in "XYZ"
    // reads "4.99XYZ".
    const CurrencyInfo info = CURRENCIES.valueOr(price.currency, {price.currency});
    const std::string number = price.amount.rounded(info.decimals).toString();
    return info.pre ? info.symbol + number : number + info.symbol;
}
