#pragma once

#include "server/call.h"

#include <functional>

namespace server {

/// A price that a purchase of the delivery took from the stored record by itself.
struct TakenPrice {
    /// The balance's path, as "coreData.crystals".
    std::string_view balance;
    int amount = 0;
};

/// One pending action being replayed.
struct Action {
    /// The stored record, changed in place. If the operation throws, its changes are dropped.
    JSONObject player;
    /// The parcel's "data".
    JSONObject data;
    /// When it happened; the time of arrival for a parcel that does not say.
    std::int64_t time;
    const Settings& settings;
    /// The parcel's id.
    std::string id = {};
    /// The request's tables, for the rows that change more than the record; null where none.
    Session* database = nullptr;
    /// The prices that the delivery's purchases have taken so far. The game sends its own spend
    /// of such a price after the purchase, and that spend is not taken again. Null where none.
    std::vector<TakenPrice>* takenPrices = nullptr;
    /// When the server received it, by its own clock; 0 where none.
    std::int64_t receivedAt = 0;
};

/// What the server does for one action id.
class Operation {
public:
    /// One that may throw when it has already changed something: it works on a copy of the record.
    Operation(void (*apply)(Action&)) : apply_(apply) {}
    /// One that throws, if at all, before it changes anything, and so can work on the record
    /// itself.
    static Operation inPlace(std::function<void(Action&)> apply) {
        Operation operation(std::move(apply));
        operation.worksInPlace_ = true;
        return operation;
    }

    void operator()(Action& action) const { apply_(action); }
    bool worksInPlace() const { return worksInPlace_; }

private:
    explicit Operation(std::function<void(Action&)> apply) : apply_(std::move(apply)) {}

    std::function<void(Action&)> apply_;
    bool worksInPlace_ = false;
};

/// What the server does for one action id.
struct ActionRow {
    std::string_view actionId;
    Operation apply;
};

using ActionRows = std::vector<ActionRow>;

// The operations that most rows need, all of which work in place. `path` is a dotted path into the
// record, as in "mergeData.energyInfo". `key` names a value of the action's data, or is empty for
// all of it.

/// Puts the value in place of whatever is there.
Operation replace(std::string_view path, std::string_view key = {});
/// Adds a whole number, 0 if it is left out. The sum stays within 0 and the largest 32-bit number.
/// A negative one is refused.
Operation add(std::string_view path, std::string_view key);
/// Spends a whole number: one that is negative or above the balance is refused. The game's own
/// spend of a price that the delivery's purchase has taken already is not taken again.
Operation subtract(std::string_view path, std::string_view key);
/// The operation, on a server that takes a developer's cheats; refused on any other.
Operation cheat(Operation operation);
/// Puts an object into a list, in place of the element with the same `idField` or else at the end.
Operation upsert(std::string_view path, std::string_view idField, std::string_view key = {});
/// Appends the value to a list unless it is there already.
Operation addUnique(std::string_view path, std::string_view key);

// For the special ones. Those that take a path create what is missing along it.

JSONObject objectAt(JSONObject root, std::string_view path);
JSONArray arrayAt(JSONObject root, std::string_view path);
void setAt(JSONObject root, std::string_view path, JSONType value);
/// As `add`.
void addAt(JSONObject root, std::string_view path, std::int64_t amount);
/// As `subtract`.
void spendAt(JSONObject root, std::string_view path, std::int64_t amount);
/// The element whose `idField` has that value.
std::optional<JSONObject> findIn(const JSONArray& list, std::string_view idField,
                                 const JSONType& id);
/// The same, added with nothing but its id if the list lacks it.
JSONObject findOrAdd(JSONArray list, std::string_view idField, const JSONType& id);
void upsertIn(JSONArray list, std::string_view idField, const JSONObject& element);
void addUniqueTo(JSONArray list, const JSONType& value);

// These throw a `Refusal` for a value that is missing or of another kind.

JSONObject requireObject(const JSONObject& data, std::string_view key);
JSONArray requireArray(const JSONObject& data, std::string_view key);
std::string requireText(const JSONObject& data, std::string_view key);
/// A missing number is 0, since the game leaves zeros out.
int requireInt(const JSONObject& data, std::string_view key);
/// The same, and not negative.
int requireAmount(const JSONObject& data, std::string_view key);

} // namespace server
