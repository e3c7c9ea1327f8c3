/*
 * Turns paths and keys into operations that check a parcel's data and then change the player's
 * record in place. Those that take a value read and check it first and walk the path only
 * afterwards, because walking creates whatever is missing along it. The path functions go through
 * `placeOf` and `childOf`, so even `objectAt` and `arrayAt` can write to the record. They take the
 * root by value and still change the record, since the copy shares its contents. Bad input ends in
 * a `Refusal`, which leaves the caller to drop the parcel.
 */
#include "server/actions/operations.h"

#include "server/actions/benefits.h"
#include "server/actions/reward_sources.h"
#include "server/settings.h"

#include <algorithm>
#include <climits>

namespace server {
namespace {

[[noreturn]] void refuse(std::string_view key) {
    throw Refusal("\"" + std::string(key) + "\" is missing or malformed");
}

template <class T>
T require(std::optional<T> value, std::string_view key) {
    if (!value) {
        refuse(key);
    }
    return *value;
}

// An empty key stands for the whole data and so is never refused here; a named value that is
// absent or null is.
JSONType valueOf(const Action& action, std::string_view key) {
    if (key.empty()) {
        return JSONType(action.data);
    }
    if (action.data[key].isNull()) {
        refuse(key);
    }
    return action.data[key];
}

// A value of another kind counts as missing: an empty container takes its place and what was there
// is lost.
template <class Container>
Container childOf(JSONObject parent, std::string_view key) {
    const auto* present = std::get_if<Container>(&parent[key].value());
    const Container child = present ? *present : Container();
    parent.set(key, child);
    return child;
}

/// The object that holds the path's last key, and that key.
std::pair<JSONObject, std::string_view> placeOf(JSONObject root, std::string_view path) {
    // For "mergeData.energyInfo" the dot is at 9: the root becomes the "mergeData" object and
    // "energyInfo" is left as the key. A path without a dot stays in the root itself. The key
    // returned is a view into the caller's text.
    for (std::size_t dot; (dot = path.find('.')) != std::string_view::npos;) {
        root = childOf<JSONObject>(root, path.substr(0, dot));
        path.remove_prefix(dot + 1);
    }
    return {root, path};
}

// Gives the first match and passes over elements that are not objects. The vector comes by
// reference because the iterator points into it.
auto findElement(std::vector<JSONType>& elements, std::string_view idField, const JSONType& id) {
    return std::ranges::find_if(elements, [&](const JSONType& element) {
        const auto object = element.toObject();
        return object && (*object)[idField] == id;
    });
}

} // namespace

// The lambda copies the views, not their characters, so the path and key must outlive the
// operation, as string literals do. The same holds for the other operations built here.
Operation replace(std::string_view path, std::string_view key) {
    return Operation::inPlace([=](Action& action) {
        JSONType value = valueOf(action, key);
        setAt(action.player, path, std::move(value));
    });
}

Operation add(std::string_view path, std::string_view key) {
    return Operation::inPlace([=](Action& action) {
        const int amount = requireAmount(action.data, key);
        addAt(action.player, path, amount);
    });
}

Operation subtract(std::string_view path, std::string_view key) {
    return Operation::inPlace([=](Action& action) {
        const int amount = requireAmount(action.data, key);
        // Path and amount must both match, and each entry cancels one spend. With one price of 30
        // taken, the first spend of 30 from that balance returns here and a second 30 is charged
        // below.
        if (action.takenPrices) {
            const auto taken =
                std::ranges::find_if(*action.takenPrices, [&](const TakenPrice& each) {
                    return each.balance == path && each.amount == amount;
                });
            if (taken != action.takenPrices->end()) {
                action.takenPrices->erase(taken);
                return;
            }
        }
        spendAt(action.player, path, amount);
    });
}

// The result counts as in place whatever the wrapped operation says of itself, so that one too
// must throw before it changes anything. The setting is checked at each run, not when the
// operation is built.
Operation cheat(Operation operation) {
    return Operation::inPlace([operation = std::move(operation)](Action& action) {
        if (!action.settings.acceptsCheats) {
            throw Refusal("a cheat, and this server is no developer's");
        }
        operation(action);
    });
}

Operation upsert(std::string_view path, std::string_view idField, std::string_view key) {
    return Operation::inPlace([=](Action& action) {
        const JSONObject element = require(valueOf(action, key).toObject(), key);
        // `upsertIn` checks this as well, but by then `arrayAt` may have created the list.
        if (element[idField].isNull()) {
            refuse(idField);
        }
        upsertIn(arrayAt(action.player, path), idField, element);
    });
}

Operation addUnique(std::string_view path, std::string_view key) {
    return Operation::inPlace([=](Action& action) {
        JSONType value = valueOf(action, key);
        addUniqueTo(arrayAt(action.player, path), std::move(value));
    });
}

JSONObject objectAt(JSONObject root, std::string_view path) {
    const auto [parent, key] = placeOf(root, path);
    return childOf<JSONObject>(parent, key);
}

JSONArray arrayAt(JSONObject root, std::string_view path) {
    const auto [parent, key] = placeOf(root, path);
    return childOf<JSONArray>(parent, key);
}

void setAt(JSONObject root, std::string_view path, JSONType value) {
    auto [parent, key] = placeOf(root, path);
    parent.setValue(key, std::move(value));
}

void addAt(JSONObject root, std::string_view path, std::int64_t amount) {
    auto [parent, key] = placeOf(root, path);
    // The sum is made in 64 bits and then clamped: 2147483000 plus 1000 stores 2147483647, and 5
    // minus 8 stores 0.
    parent.set(key, std::clamp<std::int64_t>(parent[key].toLong() + amount, 0, INT_MAX));
}

void spendAt(JSONObject root, std::string_view path, std::int64_t amount) {
    auto [parent, key] = placeOf(root, path);
    // The amount must not be negative, since such a one would pass this test and raise the
    // balance; `subtract` has it checked by `requireAmount`. Without this test the clamp in
    // `addAt` would turn an overdraft into a balance of 0.
    if (amount > parent[key].toLong()) {
        throw Refusal("more than the balance");
    }
    addAt(root, path, -amount);
    // Energy refills and paybacks are checked against this count, so crystals taken with `addAt`
    // alone would be missing from it.
    if (path == CRYSTALS) {
        countSpentCrystals(root, amount);
    }
}

std::optional<JSONObject> findIn(const JSONArray& list, std::string_view idField,
                                 const JSONType& id) {
    JSONArray view = list;
    const auto found = findElement(view.root(), idField, id);
    return found == view.root().end() ? std::nullopt : found->toObject();
}

JSONObject findOrAdd(JSONArray list, std::string_view idField, const JSONType& id) {
    if (const auto found = findIn(list, idField, id)) {
        return *found;
    }
    const JSONObject added{{idField, id}};
    upsertIn(list, idField, added);
    return added;
}

// A match is replaced whole and keeps its position: fields that the new element lacks are gone,
// not merged.
void upsertIn(JSONArray list, std::string_view idField, const JSONObject& element) {
    // Covers direct callers too, such as `findOrAdd` when it is given a null id.
    if (element[idField].isNull()) {
        refuse(idField);
    }
    const auto found = findElement(list.root(), idField, element[idField]);
    if (found == list.root().end()) {
        list.Add(element);
    } else {
        *found = JSONType(element);
    }
}

void addUniqueTo(JSONArray list, const JSONType& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.addValue(value);
    }
}

JSONObject requireObject(const JSONObject& data, std::string_view key) {
    return require(data[key].toObject(), key);
}

JSONArray requireArray(const JSONObject& data, std::string_view key) {
    return require(data[key].toArray(), key);
}

std::string requireText(const JSONObject& data, std::string_view key) {
    return require(data.get<std::optional<std::string>>(key), key);
}

int requireAmount(const JSONObject& data, std::string_view key) {
    const int amount = requireInt(data, key);
    if (amount < 0) {
        throw Refusal("\"" + std::string(key) + "\" is negative");
    }
    return amount;
}

int requireInt(const JSONObject& data, std::string_view key) {
    const JSONType& value = data[key];
    // Null skips both tests and is read as 0 below. 3.0 passes as 3, while 2.5 equals no whole
    // number and is refused, as is a number sent as text.
    if (!value.isNull() && (!value.isNumber() || value.toInt() != value.toDouble())) {
        refuse(key);
    }
    return value.toInt();
}

} // namespace server
