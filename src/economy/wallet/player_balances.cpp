/*
 * Keeps amounts by name, with every write going through setBalance, which ignores an empty name.
 */
#include "economy/wallet/player_balances.h"

#include "backend/player/section_definition.h"
#include "core/json/json.h"

#include <algorithm>

std::vector<std::string> PlayerBalances::currencies() const {
    std::vector<std::string> names;
    for (const auto& [name, amount] : balances_) {
        names.push_back(name);
    }
    return names;
}

void PlayerBalances::setBalance(const std::string& id, int value) {
    if (!id.empty()) {
        balances_.set(id, value);
    }
}

void PlayerBalances::addToBalance(const std::string& id, int amount) {
    setBalance(id, getBalance(id) + std::max(amount, 0));
}

void PlayerBalances::subtractFromBalance(const std::string& id, int amount) {
    // Taking 8 from 5 gives 0, and taking -4 leaves 5. A name not yet held is added with 0, so
    // contains then finds it.
    setBalance(id, std::max(getBalance(id) - std::max(amount, 0), 0));
}

std::optional<JSONObject> PlayerBalances::toJSON() const {
    JSONArray list;
    for (const auto& [currency, amount] : balances_) {
        if (amount > 0) {
            list.Add(JSONObject{{"currency", currency}, {"amount", amount}});
        }
    }
    if (list.empty()) {
        return std::nullopt;
    }
    return JSONObject{{"list", list}};
}

void PlayerBalances::fromJSON(const JSONObject& json) {
    // Nothing is cleared first: names that are not in the list keep their amounts.
    for (const JSONObject& pair : json.get<std::vector<JSONObject>>("list")) {
        setBalance(pair.get<std::string>("currency"), pair.getInt("amount"));
    }
}

// Instantiates the section's template here, where section_definition.h is included.
template class Section<PlayerBalances>;
