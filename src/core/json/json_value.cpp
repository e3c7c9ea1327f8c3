/*
 * Reads a held JSON value as the type a caller asks for, copies and compares values, and maps
 * objects, arrays and Guids to and from JSON. The number and boolean getters go through asLong,
 * asDouble and asBool, which answer nullopt where the value has no such reading. From there
 * converted throws, while toInt falls back to 0. The codecs' read methods answer a value of the
 * wrong kind with a default one instead.
 */
#include "core/json/json.h"

#include "core/json/json_number.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
    // Text of nothing but white space finds npos, which min cuts to the size, so all of it goes.
    // The search from the end then also gives npos, and npos + 1 wraps to 0: the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(WHITE_SPACE), text.size()));
    return text.substr(0, text.find_last_not_of(WHITE_SPACE) + 1);
}

template <class Number>
std::optional<Number> numberInText(std::string_view text) {
    text = trimmed(text);
    // A plus sign is dropped, so "+5" is parsed as "5". Before a minus it stays, or "+-5" would be
    // read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    return parseJsonNumber<Number>(text);
}

std::optional<double> asDouble(const JSONType::Value& value) {
    return std::visit(
        []<class T>(const T& held) -> std::optional<double> {
            // Booleans are arithmetic too, and become 1 or 0. An int64_t beyond 2^53 may be
            // rounded here, which is why asLong doesn't send integers this way.
            if constexpr (std::is_arithmetic_v<T>) {
                return static_cast<double>(held);
            } else if constexpr (std::same_as<T, std::string>) {
                return numberInText<double>(held);
            } else if constexpr (std::same_as<T, std::monostate>) {
                return 0.0;
            } else {
                return std::nullopt;
            }
        },
        value);
}

std::optional<int64_t> asLong(const JSONType::Value& value) {
    // Integers, and text below, skip the detour through double, so that long ids keep their last
    // digits.
    if (const auto* integer = std::get_if<int64_t>(&value)) {
        return *integer;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return numberInText<int64_t>(*text);
    }
    // 2^63 is exact as a double, but the largest int64_t, one less, is not. So the lower bound
    // belongs to the range and the upper one doesn't. NaN fails both comparisons and is turned
    // away by the negated test.
    constexpr double LIMIT = 0x1p63;
    const std::optional<double> number = asDouble(value);
    if (!number || !(*number >= -LIMIT && *number < LIMIT)) {
        return std::nullopt;
    }
    return std::llrint(*number); // Halves go to the even neighbour.
}

// Text counts only as the word true or false, in any case and with white space around it: " True "
// is true, but the text "1" has no reading, though the number 1 is true.
std::optional<bool> asBool(const JSONType::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        std::string word(trimmed(*text));
        // The parameter is unsigned char because tolower is undefined for negative values, which a
        // plain char may hold.
        std::ranges::transform(word, word.begin(), [](unsigned char c) { return std::tolower(c); });
        return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
    }
    const std::optional<double> number = asDouble(value);
    return number ? std::optional(*number != 0) : std::nullopt;
}

// The message leaves the value out: it may be a token or somebody's name.
template <class T>
T converted(const std::optional<T>& result, const char* kind) {
    if (!result) {
        throw JsonConversionException(std::string("[Json] The value is not ") + kind);
    }
    return *result;
}

} // namespace

JSONType::JSONType() noexcept = default;
JSONType::JSONType(bool value) noexcept : value_(value) {}
JSONType::JSONType(int64_t value) noexcept : value_(value) {}
JSONType::JSONType(float value) noexcept : value_(value) {}
JSONType::JSONType(double value) noexcept : value_(value) {}
JSONType::JSONType(std::string value) noexcept : value_(std::move(value)) {}
JSONType::JSONType(JSONObject value) noexcept : value_(std::move(value)) {}
JSONType::JSONType(JSONArray value) noexcept : value_(std::move(value)) {}
JSONType::JSONType(const JSONType&) = default;
JSONType::JSONType(JSONType&&) noexcept = default;
JSONType& JSONType::operator=(const JSONType&) = default;
JSONType& JSONType::operator=(JSONType&&) noexcept = default;
JSONType::~JSONType() = default;

// A boolean is not a number here, though asDouble reads one as 1 or 0.
bool JSONType::isNumber() const {
    return std::holds_alternative<int64_t>(value_) || std::holds_alternative<float>(value_) ||
           std::holds_alternative<double>(value_);
}

// Blank are null, false, zero, empty text and an empty array. Text is settled before asDouble can
// parse it, so "0" is not blank. An object has no number, and nullopt differs from 0.0, so even an
// empty object is not blank.
bool JSONType::isBlank() const {
    if (const std::string* held = text()) {
        return held->empty();
    }
    if (const auto* array = std::get_if<JSONArray>(&value_)) {
        return array->empty();
    }
    return asDouble(value_) == 0.0;
}

// Doesn't throw, unlike toLong: a value with no integer reading gives 0, and so does one that an
// int can't hold, such as 3000000000 where int has 32 bits.
int JSONType::toInt() const {
    const int64_t number = asLong(value_).value_or(0);
    return std::in_range<int>(number) ? static_cast<int>(number) : 0;
}

int64_t JSONType::toLong() const {
    return converted(asLong(value_), "an integer");
}

float JSONType::toFloat() const {
    return static_cast<float>(toDouble());
}

double JSONType::toDouble() const {
    return converted(asDouble(value_), "a number");
}

bool JSONType::toBool() const {
    return converted(asBool(value_), "a boolean");
}

// Null unless the value is text. The pointer leads into this value, so it must not be used after
// the value is changed or destroyed.
const std::string* JSONType::text() const {
    return std::get_if<std::string>(&value_);
}

std::optional<JSONObject> JSONType::toObject() const {
    const auto* object = std::get_if<JSONObject>(&value_);
    return object ? std::optional(*object) : std::nullopt;
}

std::optional<JSONArray> JSONType::toArray() const {
    const auto* array = std::get_if<JSONArray>(&value_);
    return array ? std::optional(*array) : std::nullopt;
}

// Containers are cloned by their own methods; for the other kinds an ordinary copy is already
// independent.
JSONType JSONType::clone() const {
    if (const auto* object = std::get_if<JSONObject>(&value_)) {
        return JSONType(object->clone());
    }
    if (const auto* array = std::get_if<JSONArray>(&value_)) {
        return JSONType(array->clone());
    }
    return *this;
}

void JSONType::detach() {
    if (auto* object = std::get_if<JSONObject>(&value_)) {
        object->detach();
    } else if (auto* array = std::get_if<JSONArray>(&value_)) {
        array->detach();
    }
}

bool JSONType::operator==(const JSONType& other) const {
    // Numbers of different kinds are equal when they are written alike: the integer 5 and the
    // double 5.0 both give "5". A float 0.1 equals a double 0.1 this way, though widening the
    // float would give 0.10000000149.
    if (value_.index() != other.value_.index() && isNumber() && other.isNumber()) {
        return ToString() == other.ToString();
    }
    return value_ == other.value_;
}

JSONType JsonCodec<JSONObject>::write(const JSONObject& value) {
    return JSONType(value);
}

JSONObject JsonCodec<JSONObject>::read(const JSONType& json) {
    const auto* object = std::get_if<JSONObject>(&json.value());
    return object ? *object : JSONObject();
}

JSONType JsonCodec<JSONArray>::write(const JSONArray& value) {
    return JSONType(value);
}

JSONArray JsonCodec<JSONArray>::read(const JSONType& json) {
    const auto* array = std::get_if<JSONArray>(&json.value());
    return array ? *array : JSONArray();
}

JSONType JsonCodec<Guid>::write(const Guid& value) {
    return JSONType(value.toString());
}

// Anything but text, and text that doesn't parse, gives the default Guid, so a caller can't tell
// these from a stored default.
Guid JsonCodec<Guid>::read(const JSONType& json) {
    return json.text() ? Guid::parse(*json.text()).value_or(Guid()) : Guid();
}
