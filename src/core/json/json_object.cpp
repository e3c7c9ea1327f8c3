/*
 * Keeps an object's members in one vector in insertion order, with distinct keys, and finds them
 * by linear search or, above 32 members, through an index of positions. Reads go through find,
 * mostly by way of get and operator[], while fromMembers, setValue and remove change the vector
 * and must keep the index in step. The map sits behind root_, which several handles may hold;
 * clone and detach part them.
 */
#include "core/json/json.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

/// Up to this many keys a linear search beats an index.
constexpr size_t MAX_UNINDEXED_KEYS = 32;

} // namespace

struct JSONObject::Map {
    std::vector<JsonMember> members;
    /// Positions by key; made once the object is large, so that reading one is not quadratic.
    std::unique_ptr<std::map<std::string, size_t, std::less<>>> index;

    /// The position of the key among the first `count` members, or `count`.
    size_t find(std::string_view key, size_t count) const {
        // The index ignores `count`: it holds only positions that extendIndex entered, and callers
        // pass a count that covers them all.
        if (index) {
            const auto found = index->find(key);
            return found == index->end() ? count : found->second;
        }
        size_t position = 0;
        while (position < count && members[position].key != key) {
            ++position;
        }
        return position;
    }

    /// Brings the index up to date with the first `count` members.
    void extendIndex(size_t count) {
        if (count <= MAX_UNINDEXED_KEYS) {
            return;
        }
        if (!index) {
            index = std::make_unique<decltype(index)::element_type>();
        }
        // With distinct keys, the size of the index is the first position not yet entered: the
        // 33rd member enters positions 0 to 32, the 34th only 33.
        for (size_t position = index->size(); position < count; ++position) {
            index->emplace(members[position].key, position);
        }
    }
};

JSONObject::JSONObject() : root_(Shared<Map>::make()) {}

// A field that is not stored leaves no member, and a repeated key keeps its first place with its
// last value.
JSONObject::JSONObject(std::initializer_list<JsonField> fields) : JSONObject() {
    root_->members.reserve(fields.size());
    for (const JsonField& field : fields) {
        if (field.isStored) {
            setValue(field.key, field.value);
        }
    }
}

JSONObject::JSONObject(std::string_view text)
    : JSONObject(JSONType::parse(text).as<JSONObject>()) {}

// Drops duplicates within the one vector: the first `kept` members are the distinct keys so far,
// and find returns `kept` for a new key, which is the slot to fill. From a:1, b:2, a:3 the third
// member finds position 0 and overwrites it, so a:3, b:2 remain.
JSONObject JSONObject::fromMembers(std::vector<JsonMember> members) {
    JSONObject object;
    Map& map = *object.root_;
    map.members = std::move(members);
    size_t kept = 0;
    for (JsonMember& member : map.members) {
        JsonMember& place = map.members[map.find(member.key, kept)];
        const bool isNewKey = &place == &map.members[kept];
        // Until the first duplicate the slot is the member itself, and moving it onto itself could
        // empty it.
        if (&place != &member) {
            place = std::move(member);
        }
        if (isNewKey) {
            map.extendIndex(++kept);
        }
    }
    map.members.resize(kept);
    return object;
}

std::vector<std::string> JSONObject::Keys() const {
    std::vector<std::string> keys;
    for (const JsonMember& member : *this) {
        keys.push_back(member.key);
    }
    return keys;
}

int JSONObject::size() const {
    return static_cast<int>(root_->members.size());
}

const JsonMember* JSONObject::begin() const {
    return root_->members.data();
}

const JsonMember* JSONObject::end() const {
    return begin() + size();
}

// The pointer leads into the vector, so adding or removing a member can leave it dangling.
const JSONType* JSONObject::get(std::string_view key) const {
    const std::vector<JsonMember>& members = root_->members;
    const size_t position = root_->find(key, members.size());
    return position < members.size() ? &members[position].value : nullptr;
}

// A missing key reads as one static null, just like a stored null; get tells the two apart.
const JSONType& JSONObject::operator[](std::string_view key) const {
    static const JSONType null;
    const JSONType* value = get(key);
    return value ? *value : null;
}

int JSONObject::getInt(std::string_view key) const {
    return (*this)[key].toInt();
}

int64_t JSONObject::getLong(std::string_view key) const {
    return (*this)[key].toLong();
}

float JSONObject::getFloat(std::string_view key) const {
    return (*this)[key].toFloat();
}

bool JSONObject::getBool(std::string_view key) const {
    return (*this)[key].toBool();
}

Guid JSONObject::getGuid(std::string_view key) const {
    return get<Guid>(key);
}

std::optional<std::string> JSONObject::getString(std::string_view key) const {
    return get<std::optional<std::string>>(key);
}

std::string JSONObject::getString(std::string_view key, std::string_view fallback) const {
    const std::string* text = (*this)[key].text();
    return text ? *text : std::string(fallback);
}

std::optional<JSONObject> JSONObject::getObject(std::string_view key) const {
    return (*this)[key].toObject();
}

std::optional<JSONArray> JSONObject::getArray(std::string_view key) const {
    return (*this)[key].toArray();
}

std::vector<int> JSONObject::readArrayInt(std::string_view key) const {
    return get<std::vector<int>>(key);
}

std::vector<std::string> JSONObject::readArrayString(std::string_view key) const {
    return get<std::vector<std::string>>(key);
}

std::vector<Guid> JSONObject::readArrayGuid(std::string_view key) const {
    return get<std::vector<Guid>>(key);
}

JSONObject& JSONObject::setValue(std::string_view key, JSONType value) {
    std::vector<JsonMember>& members = root_->members;
    if (const size_t position = root_->find(key, members.size()); position < members.size()) {
        members[position].value = std::move(value);
        return *this;
    }
    members.push_back({std::string(key), std::move(value)});
    root_->extendIndex(members.size());
    return *this;
}

void JSONObject::remove(std::string_view key) {
    std::vector<JsonMember>& members = root_->members;
    if (const size_t position = root_->find(key, members.size()); position < members.size()) {
        members.erase(members.begin() + static_cast<ptrdiff_t>(position));
        // Later members have moved down by one and extendIndex only appends, so the index is
        // rebuilt from nothing; with 32 members or fewer left, none is made.
        root_->index.reset();
        root_->extendIndex(members.size());
    }
}

JSONObject JSONObject::clone() const {
    std::vector<JsonMember> members;
    members.reserve(root_->members.size());
    for (const auto& [key, value] : *this) {
        members.push_back({key, value.clone()});
    }
    return fromMembers(std::move(members));
}

// Copies only a map that has other holders; a sole holder keeps its map but still visits the
// values, which may be shared further down.
JSONObject& JSONObject::detach() {
    if (root_.holders() > 1) {
        return *this = clone();
    }
    for (JsonMember& member : root_->members) {
        member.value.detach();
    }
    return *this;
}

std::string JSONObject::ToString() const {
    return JSONType(*this).ToString();
}

// Order does not matter: {a:1, b:2} equals {b:2, a:1}. As keys are distinct, equal sizes and a
// match for each member here leave no extra key in the other.
bool JSONObject::operator==(const JSONObject& other) const {
    return size() == other.size() && std::all_of(begin(), end(), [&](const JsonMember& member) {
               const JSONType* counterpart = other.get(member.key);
               return counterpart && *counterpart == member.value;
           });
}
