/*
 * Pays rewards into a player's stored record, and reads and changes named balances. A JSONObject
 * taken by value still refers to the caller's record, so what the helpers set is stored without
 * being handed back. grantBenefit spreads one reward over the record's fields; a caller that also
 * owes extra maximum energy then picks scheduleExtraEnergy or depositExtraEnergy.
 */
#include "server/actions/benefits.h"

#include "platform/base/log.h"

#include <algorithm>

namespace server {
namespace {

/// Far above any reward, and low enough that a request cannot blow the record up.
constexpr int MAX_ITEMS_IN_REWARD = 2000;

using Objects = std::vector<JSONObject>;

// A negative amount counts as 0, so a reward can only add.
int amountOf(const JSONObject& data, std::string_view key) {
    return std::max(requireInt(data, key), 0);
}

void grantEnergy(JSONObject player, const JSONObject& benefit) {
    JSONObject info = objectAt(player, ENERGY_INFO);
    addAt(info, "boughtEnergy", amountOf(benefit, "energy"));
    // Clamped like the amounts, so the bought time never shrinks here; times of several rewards
    // add up.
    const std::int64_t time = std::max<std::int64_t>(benefit.getLong("unlimitedEnergy"), 0);
    info.set("boughtEnergyTime", info.getLong("boughtEnergyTime") + time);
}

void grantItems(JSONObject player, const JSONObject& benefit, const std::string& rewardId) {
    // Shared by all entries of the reward: after one of 1500, an entry of 600 exceeds the 500 left
    // and is refused.
    int room = MAX_ITEMS_IN_REWARD;
    for (const JSONObject& item : benefit.get<Objects>("mergeItems")) {
        auto board = findIn(arrayAt(player, "mergeData.mergeTables"), "id", item["tableId"]);
        if (!board) {
            Log::warning("[Server] A reward names a board that the player does not have");
            // The other entries are still granted, and the skipped one uses up no room.
            continue;
        }
        const int amount = amountOf(item, "a");
        if (amount > room) {
            throw Refusal("Too many items in one reward");
        }
        room -= amount;
        JSONArray pending = arrayAt(*board, "table.pendingContent");
        for (int i = 0; i < amount; ++i) {
            // Each insertion goes to the very front, so a later entry ends up before an earlier
            // one: two of A, then one of B, give B, A, A and then the old content.
            pending.root().emplace(pending.root().begin(),
                                   JSONObject{{"item", requireText(item, "m")}});
        }
        board->set("revisionId", rewardId);
    }
}

void grantDecors(JSONObject player, const JSONObject& benefit) {
    for (const JSONObject& decor : benefit.get<Objects>("tasksDecors")) {
        // Worlds and tasks that the record lacks are added on the way, and a decor bought already
        // is not listed twice.
        const JSONObject world =
            findOrAdd(arrayAt(player, "worlds.worldsList"), "worldId", decor["worldId"]);
        const JSONObject task = findOrAdd(arrayAt(world, "tasks"), "taskId", decor["taskId"]);
        addUniqueTo(arrayAt(task, "boughtDecors"), JSONType::of(requireInt(decor, "serverId")));
    }
}

} // namespace

void grantBenefit(JSONObject player, const JSONObject& benefit, const std::string& rewardId) {
    addAt(player, "coreData.crystals", amountOf(benefit, "crystals"));
    grantEnergy(player, benefit);
    grantItems(player, benefit, rewardId);
    addAt(player, "coreData.coins", amountOf(benefit, "coins"));
    // Without this check a reward with no tickets would still make changeBalance add an entry for
    // them.
    if (const int tickets = amountOf(benefit, "tickets"); tickets > 0) {
        changeBalance(player, "tickets", tickets);
    }
    addAt(player, "mergeData.experienceInfo.experience", amountOf(benefit, "experience"));
    grantDecors(player, benefit);
    for (const JSONObject& balance : benefit.get<JSONObject>("balances").get<Objects>("list")) {
        changeBalance(player, requireText(balance, "currency"), amountOf(balance, "amount"));
    }
    for (const std::string& avatar : benefit.readArrayString("avatars")) {
        addUniqueTo(arrayAt(player, "coreData.unlockedAvatars"), JSONType(avatar));
    }
}

void scheduleExtraEnergy(JSONObject player, const JSONObject& benefit, std::int64_t time) {
    const auto extra = benefit.getObject("extraEnergy");
    if (!extra) {
        return;
    }
    JSONArray grants = arrayAt(objectAt(player, ENERGY_INFO), "extraEnergyInfo.extraEnergyInfos");
    // The new grant starts when the last one ends, or at once if all have ended: at time 1000, a
    // grant that started at 900 and lasts 300 moves the start to 1200.
    std::int64_t start = time;
    for (const JSONObject& grant : JSONType(grants).as<Objects>()) {
        const std::int64_t duration = grant.get<JSONObject>("extraEnergy").getLong("duration");
        start = std::max(start, grant.getLong("startTime") + duration);
    }
    // The copy keeps the record apart from the benefit, which may belong to the server's price
    // list.
    grants.Add(JSONObject{{"startTime", start}, {"extraEnergy", extra->clone()}});
}

void depositExtraEnergy(JSONObject player, const JSONObject& benefit) {
    const auto extra = benefit.getObject("extraEnergy");
    if (!extra) {
        return;
    }
    // There is room for one grant only, so a second lengthens the first.
    JSONObject bought = objectAt(objectAt(player, ENERGY_INFO), "boughtExtraEnergy");
    bought.set("duration", bought.getLong("duration") + extra->getLong("duration"));
    bought.set("amount", std::max(bought.getInt("amount"), amountOf(*extra, "amount")));
}

// Works from the innermost values outwards, so an object left with no members goes too: {"a":
// {"b": 0}} becomes {}. The argument itself is not changed.
JSONType withoutBlanks(const JSONType& value) {
    if (const auto object = value.toObject()) {
        JSONObject kept;
        for (const auto& [key, member] : *object) {
            JSONType shown = withoutBlanks(member);
            const auto inner = shown.toObject();
            if (inner ? !inner->empty() : !shown.isBlank()) {
                kept.setValue(key, std::move(shown));
            }
        }
        return JSONType(kept);
    }
    if (const auto array = value.toArray()) {
        JSONArray kept;
        for (const JSONType& element : *array) {
            // Elements are cleaned but not dropped, so a list keeps its length and order.
            kept.addValue(withoutBlanks(element));
        }
        return JSONType(kept);
    }
    return value;
}

std::int64_t balanceOf(const JSONObject& player, const std::string& currency) {
    const auto balances =
        player.get<JSONObject>("coreData").get<JSONObject>("balances").get<JSONArray>("list");
    const auto balance = findIn(balances, "currency", JSONType(currency));
    // A currency without an entry has a balance of 0.
    return balance ? balance->getLong("amount") : 0;
}

void changeBalance(JSONObject player, const std::string& currency, std::int64_t amount) {
    const JSONArray balances = arrayAt(player, "coreData.balances.list");
    // The first change of a currency creates its entry.
    addAt(findOrAdd(balances, "currency", JSONType(currency)), "amount", amount);
}

} // namespace server
