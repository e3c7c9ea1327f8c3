#include "services/analytics/wren_records.h"

#include "core/json/json.h"

JSONObject WrenProduct::Entry::toJSON() const {
    return {{"name", name}, {"type", type}, {"amount", amount}};
}

JSONObject WrenProduct::toJSON() const {
    JSONObject json;
    json.setIfAny("virtualCurrencies", virtualCurrencies).setIfAny("items", items);
    if (realCurrency) {
        json.set("realCurrency", JSONObject{{"currency", realCurrency->currency},
                                            {"amount", realCurrency->amount}});
    }
    return json;
}

WrenReward WrenReward::ofItem(std::string rewardName, const std::string& itemType, int amount) {
    return {std::move(rewardName), {.items = {{itemType, itemType, amount}}}};
}

JSONObject WrenReward::toJSON() const {
    return {{"rewardName", rewardName}, {"product", product}};
}
