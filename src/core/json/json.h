#pragma once

#include "platform/base/guid.h"
#include "platform/base/object_fwd.h"
#include "platform/base/shared.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The JSON model through which every saved or sent record reads and writes itself:
//
//     JSONObject Chest::toJSON() const {
//         return JSONObject{{"id", id}, {"prizes", prizes}}.setIfAny("opened", opened);
//     }
//     void Chest::fromJSON(const JSONObject& json) {
//         json.read("id", id).read("prizes", prizes).read("opened", opened);
//     }
//
// `set` and `read` take every type that has a JsonCodec (json_codecs.h): numbers, flags, texts,
// enumerations (as their number), GUIDs, times, records by value or by Ref, and optionals, lists,
// sets and maps (as an array of [key, value] pairs) of those.

class JSONArray;
class JSONObject;
class JSONType;
struct JsonField;
struct JsonOutline;
struct JsonMember;

/// How a type is written to and read from JSON: `static JSONType write(const T&)` and
/// `static T read(const JSONType&)`, which is handed null for a missing key.
template <class T>
struct JsonCodec;

template <class T>
concept IJsonSupportRead = requires(T& record, const JSONObject& json) { record.fromJSON(json); };
template <class T>
concept IJsonSupportWrite = requires(T& record) { record.toJSON(); };
template <class T>
concept IJsonSupport = IJsonSupportRead<T> && IJsonSupportWrite<T>;

/// How a record is held: by Ref if it is an Object, otherwise by value.
template <class M>
using JsonRecord = std::conditional_t<std::is_base_of_v<Object, M>, Ref<M>, M>;
/// A record that may be absent: an empty Ref or an empty optional.
template <class M>
using OptionalJsonRecord =
    std::conditional_t<std::is_base_of_v<Object, M>, Ref<M>, std::optional<M>>;

/// Thrown by getLong, getFloat and getBool for a value that cannot be read as such.
struct JsonConversionException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Thrown by ToString for a value that has no text, such as an object that contains itself.
struct JsonSerializationException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A view over a shared map whose keys keep the order of their first insertion.
/// Copies see each other's changes; `clone` makes an independent one.
class JSONObject {
public:
    JSONObject();
    JSONObject(std::initializer_list<JsonField> fields);
    /// Parses the text. Anything but a well-formed object gives an empty one; never throws.
    explicit JSONObject(std::string_view text);
    static JSONObject createFromString(std::string_view text) { return JSONObject(text); }
    static JSONObject createEmpty() { return {}; }
    /// Takes over the members; of equal keys the last value stays, in the place of the first.
    static JSONObject fromMembers(std::vector<JsonMember> members);

    bool hasKey(std::string_view key) const { return get(key) != nullptr; }
    std::vector<std::string> Keys() const;
    int size() const;
    bool empty() const { return size() == 0; }
    /// `for (const auto& [key, value] : object)`; adding keys meanwhile is not allowed.
    const JsonMember* begin() const;
    const JsonMember* end() const;

    /// The stored value, or nullptr. Good until the object changes.
    const JSONType* get(std::string_view key) const;
    /// The stored value, or null.
    const JSONType& operator[](std::string_view key) const;

    // A missing key reads as 0, false or absent.
    int getInt(std::string_view key) const;
    int64_t getLong(std::string_view key) const;
    float getFloat(std::string_view key) const;
    bool getBool(std::string_view key) const;
    Guid getGuid(std::string_view key) const;
    std::optional<std::string> getString(std::string_view key) const;
    std::string getString(std::string_view key, std::string_view fallback) const;
    std::optional<JSONObject> getObject(std::string_view key) const;
    std::optional<JSONArray> getArray(std::string_view key) const;

    /// The value as any readable type; a missing key gives 0, "", an empty list or a new record.
    template <class T>
    T get(std::string_view key) const;
    /// Assigns `get<T>(key)` to the field.
    template <class T>
    const JSONObject& read(std::string_view key, T& field) const;
    /// As `read`, but a missing or null key leaves the field as it is.
    template <class T>
    const JSONObject& readIfPresent(std::string_view key, T& field) const;

    /// A new record filled from the object.
    template <class M>
    static JsonRecord<M> read(const JSONObject& json);
    /// The nested record, or a new unfilled one.
    template <class M>
    JsonRecord<M> readKey(std::string_view key) const;
    /// The nested record, or none.
    template <class M>
    OptionalJsonRecord<M> readOptionalKey(std::string_view key) const;
    template <class M>
    std::vector<JsonRecord<M>> readArray(std::string_view key) const;
    std::vector<int> readArrayInt(std::string_view key) const;
    std::vector<std::string> readArrayString(std::string_view key) const;
    std::vector<Guid> readArrayGuid(std::string_view key) const;

    /// Stores the value. An absent text stores null; any other absent value stores nothing.
    template <class T>
    JSONObject& set(std::string_view key, const T& value);
    /// As `set`, but stores nothing for 0, false, an unset time, or an empty text, list or GUID.
    template <class T>
    JSONObject& setIfAny(std::string_view key, const T& value);
    JSONObject& setValue(std::string_view key, JSONType value);
    void remove(std::string_view key);

    JSONObject clone() const;
    /// Makes this view the only holder of all that it reaches: what other views hold too is
    /// cloned, the rest kept. Cheaper than `clone` for an object made from a few shared parts.
    JSONObject& detach();
    /// Compact JSON text in printable ASCII.
    std::string ToString() const;
    /// Compares contents, whatever the order of the keys.
    bool operator==(const JSONObject& other) const;

private:
    struct Map;
    Shared<Map> root_;
};

/// A view over a shared list of JSON values.
class JSONArray {
public:
    JSONArray();
    explicit JSONArray(std::vector<JSONType> elements);
    /// Parses the text. Anything but a well-formed array gives an empty one; never throws.
    explicit JSONArray(std::string_view text);

    int Count() const;
    bool empty() const { return Count() == 0; }
    /// `for (const JSONType& element : array)`; adding elements meanwhile is not allowed.
    const JSONType* begin() const;
    const JSONType* end() const;
    /// The element, or null past the end. A negative index throws.
    const JSONType& operator[](int index) const;
    /// The list itself, for changes other than appending.
    std::vector<JSONType>& root() { return *root_; }

    int getInt(int index) const;
    int64_t getLong(int index) const;
    float getFloat(int index) const;
    /// Absent when the element is not text, but the empty text past the end.
    std::optional<std::string> getString(int index) const;
    std::optional<JSONObject> getObject(int index) const;
    std::optional<JSONArray> getArray(int index) const;
    Guid readGuid(int index) const;

    template <class T>
    JSONArray& Add(const T& value);
    JSONArray& addValue(JSONType value);

    /// An array of the elements of a list or set, or of the [key, value] pairs of a map.
    template <class Range>
    static JSONArray toArray(const Range& elements);
    /// One [key, value] pair for every value of every list.
    template <class Map>
    static JSONArray toIntPairArrayDictionary(const Map& lists);

    // The readers give an empty result for an absent array.
    template <class M>
    static std::vector<JsonRecord<M>> read(const std::optional<JSONArray>& array);
    static std::vector<int> readInt(const std::optional<JSONArray>& array);
    static std::vector<int64_t> readLong(const std::optional<JSONArray>& array);
    static std::vector<std::string> readString(const std::optional<JSONArray>& array);
    /// The reverse of toIntPairArrayDictionary.
    template <class Map>
    static Map readDictionaryFromIntPairList(const std::optional<JSONArray>& array);

    JSONArray clone() const;
    /// As for an object.
    JSONArray& detach();
    std::string ToString() const;
    bool operator==(const JSONArray& other) const;

private:
    Shared<std::vector<JSONType>> root_;
};

/// One JSON value of any kind. It keeps the kind it was stored with and converts when read.
class JSONType {
public:
    using Value = std::variant<std::monostate, bool, int64_t, float, double, std::string,
                               JSONObject, JSONArray>;

    JSONType() noexcept;
    explicit JSONType(bool value) noexcept;
    explicit JSONType(int64_t value) noexcept;
    explicit JSONType(float value) noexcept;
    explicit JSONType(double value) noexcept;
    explicit JSONType(std::string value) noexcept;
    explicit JSONType(const char* value) : JSONType(std::string(value)) {}
    explicit JSONType(JSONObject value) noexcept;
    explicit JSONType(JSONArray value) noexcept;
    JSONType(const JSONType&);
    JSONType(JSONType&&) noexcept;
    JSONType& operator=(const JSONType&);
    JSONType& operator=(JSONType&&) noexcept;
    ~JSONType();

    /// The first value of the text; null if it is malformed. Never throws.
    static JSONType parse(std::string_view text);
    /// The same, for a text that is most likely an earlier text with a few values changed, given
    /// with the value that it was written from (`earlierText` is `earlier.ToString()`), and the
    /// outline noted as it was written, if any. Every object or array whose text is the same and
    /// in the same place in both is the earlier one, shared with `earlier` rather than read again:
    /// cheaper by far, but changes made through the one then show in the other.
    static JSONType parse(std::string_view text, const JSONType& earlier,
                          std::string_view earlierText,
                          const JsonOutline* earlierOutline = nullptr);
    template <class T>
    static JSONType of(const T& value) {
        return JsonCodec<std::decay_t<const T>>::write(value);
    }
    template <class T>
    T as() const {
        return JsonCodec<T>::read(*this);
    }

    const Value& value() const { return value_; }
    bool isNull() const { return value_.index() == 0; }
    bool isNumber() const;
    /// Null, 0, false, or an empty text or array.
    bool isBlank() const;

    /// 0 when the value does not convert or does not fit.
    int toInt() const;
    int64_t toLong() const;
    float toFloat() const;
    double toDouble() const;
    bool toBool() const;
    /// The text, or nullptr for any other kind.
    const std::string* text() const;
    std::optional<JSONObject> toObject() const;
    std::optional<JSONArray> toArray() const;

    JSONType clone() const;
    /// As for an object.
    void detach();
    std::string ToString() const;
    /// The same, noting the text's outline.
    std::string ToString(JsonOutline& outline) const;
    /// Compares contents; numbers of different kinds are equal if they are written alike.
    bool operator==(const JSONType& other) const;

private:
    Value value_;
};

/// Where each object and array of a written text ends, in the order in which they open: with it, a
/// later text of the same value is read against this one without reading this one again.
struct JsonOutline {
    struct Container {
        /// Just past its closing bracket.
        uint32_t end;
        /// The place in the list of the first container after it and all that it holds.
        uint32_t after;
    };

    std::vector<Container> containers;
    /// How many containers deep the text nests at most.
    int depth = 0;
};

/// A key of an object with its value.
struct JsonMember {
    std::string key;
    JSONType value;
};

/// One `{"key", value}` of an object's initialiser list, stored by the rules of `set`.
struct JsonField {
    template <class T>
    JsonField(std::string_view key, const T& value);

    std::string_view key;
    JSONType value;
    bool isStored;
};

#include "core/json/json_codecs.h"
