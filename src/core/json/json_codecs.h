/*
 * Converts C++ values to JSONType and back, with one codec for each kind of type. JSONType::of and
 * as pick the codec by type, and the codecs of compound types call them again for their parts, so
 * a map of lists of records needs no code of its own. The concepts at the top keep the codec
 * templates from claiming the same type. The templates of JSONObject and JSONArray at the end go
 * through these codecs, so the rules for missing and unsuitable values are set here.
 */
#pragma once

// The conversions between C++ types and JSON values, and the templates of json.h built on them.

#include "core/json/json.h"

namespace json_detail {

template <class T>
concept Text = std::convertible_to<const T&, std::string_view>;

// One direction is enough: a type with only toJSON can be written, and its read fails to compile
// only if it is used.
template <class T>
concept Record = IJsonSupportRead<T> || IJsonSupportWrite<T>;

// Text is ruled out because std::string also has value_type and begin(), and would otherwise match
// two codecs. A record that can be iterated is still written as a record.
template <class T>
concept Collection = !Text<T> && !Record<T> && requires(const T& collection) {
    typename T::value_type;
    collection.begin();
};

template <class T>
concept Dictionary = Collection<T> && requires(typename T::value_type entry) { entry.second; };

/// Null is stored for text only; other absent values leave their key out.
template <class T>
constexpr bool STORES_NULL = std::same_as<T, std::optional<std::string>> ||
                             std::same_as<T, JSONType> || std::same_as<T, std::nullptr_t>;

} // namespace json_detail

template <>
struct JsonCodec<JSONType> {
    static JSONType write(const JSONType& value) { return value; }
    static JSONType read(const JSONType& json) { return json; }
};

// Write only: it lets a caller store an explicit null with `set(key, nullptr)`.
template <>
struct JsonCodec<std::nullptr_t> {
    static JSONType write(std::nullptr_t) { return {}; }
};

template <>
struct JsonCodec<JSONObject> {
    static JSONType write(const JSONObject& value);
    static JSONObject read(const JSONType& json);
};

template <>
struct JsonCodec<JSONArray> {
    static JSONType write(const JSONArray& value);
    static JSONArray read(const JSONType& json);
};

template <>
struct JsonCodec<Guid> {
    static JSONType write(const Guid& value);
    /// Anything but the text of a GUID reads as the all-zero one.
    static Guid read(const JSONType& json);
};

// Needed although bool is an integral type: the codec below would write true as the number 1.
template <>
struct JsonCodec<bool> {
    static JSONType write(bool value) { return JSONType(value); }
    static bool read(const JSONType& json) { return json.toBool(); }
};

template <class T>
    requires std::integral<T> || std::is_enum_v<T>
struct JsonCodec<T> {
    // Enumerations are saved by number, so inserting or reordering their values changes what
    // earlier data means.
    static JSONType write(T value) { return JSONType(static_cast<int64_t>(value)); }
    static T read(const JSONType& json) {
        // Types wider than int go through toLong, the rest through toInt, which gives 0 for what
        // does not fit: 5000000000 reads as 0 into an int, but in full into an int64_t.
        return static_cast<T>(sizeof(T) > sizeof(int) ? json.toLong() : json.toInt());
    }
};

template <std::floating_point T>
struct JsonCodec<T> {
    static JSONType write(T value) { return JSONType(value); }
    static T read(const JSONType& json) { return static_cast<T>(json.toDouble()); }
};

template <json_detail::Text T>
struct JsonCodec<T> {
    static JSONType write(std::string_view value) { return JSONType(std::string(value)); }
    // Other kinds are not turned into text: the number 5 reads as the empty text, not as "5".
    static T read(const JSONType& json) { return json.text() ? T(*json.text()) : T(); }
};

template <json_detail::Record T>
struct JsonCodec<T> {
    static JSONType write(const T& record) { return JSONType::of(record.toJSON()); }
    static T read(const JSONType& json) {
        // The braces value-initialise, so the plain numbers of a simple record start at 0. They
        // stay so when the value is not an object, since fromJSON is then not called.
        T record{};
        if (const auto object = json.toObject()) {
            record.fromJSON(*object);
        }
        return record;
    }
};

template <class T>
struct JsonCodec<Ref<T>> {
    static JSONType write(const Ref<T>& record) {
        return record ? JSONType(record->toJSON()) : JSONType();
    }
    static Ref<T> read(const JSONType& json) {
        // Made even for null, so an empty Ref that was written as null in a list comes back as an
        // unfilled record. Use readOptionalKey where the difference matters.
        Ref<T> record = makeRef<T>();
        if (const auto object = json.toObject()) {
            record->fromJSON(*object);
        }
        return record;
    }
};

template <class T>
struct JsonCodec<std::optional<T>> {
    static JSONType write(const std::optional<T>& value) {
        return value ? JSONType::of(*value) : JSONType();
    }
    static std::optional<T> read(const JSONType& json) {
        // A text or record of the wrong JSON kind counts as absent. Other types are absent only
        // for null, and otherwise take what their own codec makes of the value, such as 0 for a
        // number that does not convert.
        if (json.isNull() || (json_detail::Text<T> && !json.text()) ||
            (json_detail::Record<T> && !json.toObject())) {
            return std::nullopt;
        }
        return json.as<T>();
    }
};

template <json_detail::Collection T>
struct JsonCodec<T> {
    static JSONType write(const T& elements) { return JSONType(JSONArray::toArray(elements)); }
    static T read(const JSONType& json) {
        T elements;
        // A value that is not an array gives no elements, so the result is empty.
        for (const JSONType& element : json.as<JSONArray>()) {
            add(elements, element);
        }
        return elements;
    }

private:
    using Element = typename T::value_type;

    static void add(T& elements, const JSONType& json) {
        if constexpr (json_detail::Dictionary<T>) {
            // Entries that are not arrays or have fewer than two elements are skipped, and
            // elements after the second are ignored. Of equal keys the last wins:
            // [[1,"a"],[1,"b"]] gives only 1 with "b".
            if (const auto pair = json.toArray(); pair && pair->Count() >= 2) {
                using Key = std::remove_const_t<typename Element::first_type>;
                elements[(*pair)[0].as<Key>()] = (*pair)[1].as<typename Element::second_type>();
            }
        } else if constexpr (requires { elements.push_back(std::declval<Element>()); }) {
            // Null elements are kept as default values, so places do not shift: [1,null,2] reads
            // into a list of int as 1, 0, 2.
            elements.push_back(json.as<Element>());
        } else {
            // Sets come here; in a set with unique elements, repeated ones fall together.
            elements.insert(json.as<Element>());
        }
    }
};

template <class A, class B>
struct JsonCodec<std::pair<A, B>> {
    static JSONType write(const std::pair<A, B>& pair) {
        // The value takes its own view of the list, which keeps it alive after the temporary array
        // is gone.
        return JSONType(JSONArray().Add(pair.first).Add(pair.second));
    }
    static std::pair<A, B> read(const JSONType& json) {
        const auto pair = json.as<JSONArray>();
        // An index past the end gives null, so a short array fills the rest with defaults: [7]
        // reads into two ints as 7 and 0.
        return {pair[0].as<A>(), pair[1].as<B>()};
    }
};

// isStored looks at the member `value`, not the parameter, so `value` must stay declared before it
// in the struct to be initialised first.
template <class T>
JsonField::JsonField(std::string_view key, const T& value)
    : key(key), value(JSONType::of(value)),
      isStored(json_detail::STORES_NULL<T> || !this->value.isNull()) {}

template <class T>
T JSONObject::get(std::string_view key) const {
    // A missing key arrives at the codec as null, so each codec decides what absence means for its
    // type.
    return (*this)[key].as<T>();
}

template <class T>
const JSONObject& JSONObject::read(std::string_view key, T& field) const {
    field = get<T>(key);
    return *this;
}

template <class T>
const JSONObject& JSONObject::readIfPresent(std::string_view key, T& field) const {
    // A missing key and a stored null look the same here, as operator[] gives null for both.
    return (*this)[key].isNull() ? *this : read(key, field);
}

template <class M>
JsonRecord<M> JSONObject::read(const JSONObject& json) {
    return JSONType(json).as<JsonRecord<M>>();
}

template <class M>
JsonRecord<M> JSONObject::readKey(std::string_view key) const {
    return get<JsonRecord<M>>(key);
}

template <class M>
OptionalJsonRecord<M> JSONObject::readOptionalKey(std::string_view key) const {
    // Anything but an object counts as none, so a number under the key does not produce an
    // unfilled record.
    if (const auto object = getObject(key)) {
        return read<M>(*object);
    }
    return {};
}

template <class M>
std::vector<JsonRecord<M>> JSONObject::readArray(std::string_view key) const {
    return get<std::vector<JsonRecord<M>>>(key);
}

template <class T>
JSONObject& JSONObject::set(std::string_view key, const T& value) {
    JsonField field(key, value);
    // Storing nothing also removes nothing: setting an empty optional<int> on a key that holds 1
    // leaves the 1 there.
    return field.isStored ? setValue(key, std::move(field.value)) : *this;
}

template <class T>
JSONObject& JSONObject::setIfAny(std::string_view key, const T& value) {
    JSONType json = JSONType::of(value);
    // A GUID is written as text, which isBlank would not take for unset, so the value itself is
    // compared.
    if constexpr (std::same_as<T, Guid>) {
        return value == Guid() ? *this : setValue(key, std::move(json));
    }
    // The written value is tested, not the C++ one, so an optional holding 0 is left out as well,
    // and so is an absent text, for which `set` would store null. As there, an earlier value under
    // the key stays.
    return json.isBlank() ? *this : setValue(key, std::move(json));
}

template <class T>
JSONArray& JSONArray::Add(const T& value) {
    return addValue(JSONType::of(value));
}

template <class Range>
JSONArray JSONArray::toArray(const Range& elements) {
    JSONArray array;
    for (const auto& element : elements) {
        // The entries of a map are pairs, so the pair codec turns each into [key, value].
        array.Add(element);
    }
    return array;
}

template <class Map>
JSONArray JSONArray::toIntPairArrayDictionary(const Map& lists) {
    JSONArray array;
    for (const auto& [key, values] : lists) {
        for (const int value : values) {
            // {1: [5, 6], 2: []} becomes [[1,5],[1,6]]. A key with an empty list leaves no trace
            // and is missing when read back.
            array.Add(std::pair(key, value));
        }
    }
    return array;
}

template <class M>
std::vector<JsonRecord<M>> JSONArray::read(const std::optional<JSONArray>& array) {
    return JSONType::of(array).as<std::vector<JsonRecord<M>>>();
}

template <class Map>
Map JSONArray::readDictionaryFromIntPairList(const std::optional<JSONArray>& array) {
    Map lists;
    for (const JSONType& element : array.value_or(JSONArray())) {
        // Exactly two elements are required, where the codec for maps accepts more; other entries
        // are skipped.
        if (const auto pair = element.toArray(); pair && pair->Count() == 2) {
            // The first pair of a key creates its list and later ones append, so the values keep
            // their order: [[1,5],[1,6]] gives 1 with 5, 6.
            lists[pair->getInt(0)].push_back(pair->getInt(1));
        }
    }
    return lists;
}
