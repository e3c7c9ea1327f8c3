/*
 * Implements the list view, whose copies share one vector through root_ until clone or detach
 * parts them. Single elements are reached through operator[] and converted by JSONType, while the
 * readers of whole lists leave the work to the codecs. An absent or unsuitable array therefore
 * ends as an empty list without a check here.
 */
#include "core/json/json.h"

JSONArray::JSONArray() : root_(Shared<std::vector<JSONType>>::make()) {}

JSONArray::JSONArray(std::vector<JSONType> elements)
    : root_(Shared<std::vector<JSONType>>::make(std::move(elements))) {}

JSONArray::JSONArray(std::string_view text) : JSONArray(JSONType::parse(text).as<JSONArray>()) {}

int JSONArray::Count() const {
    return static_cast<int>(root_->size());
}

const JSONType* JSONArray::begin() const {
    return root_->data();
}

const JSONType* JSONArray::end() const {
    return begin() + Count();
}

// The shared static null lets a reference be returned past the end too: with two elements, index 2
// gives null and -1 throws. A reference to a real element lasts only until the vector reallocates.
const JSONType& JSONArray::operator[](int index) const {
    static const JSONType null;
    if (index < 0) {
        throw std::out_of_range("[Json] Negative array index");
    }
    return index < Count() ? begin()[index] : null;
}

int JSONArray::getInt(int index) const {
    return (*this)[index].toInt();
}

int64_t JSONArray::getLong(int index) const {
    return (*this)[index].toLong();
}

float JSONArray::getFloat(int index) const {
    return (*this)[index].toFloat();
}

std::optional<std::string> JSONArray::getString(int index) const {
    // Checked first because the null that operator[] gives past the end would read as absent, not
    // as the empty text. A negative index passes this test and throws below.
    if (index >= Count()) {
        return std::string();
    }
    return (*this)[index].as<std::optional<std::string>>();
}

std::optional<JSONObject> JSONArray::getObject(int index) const {
    return (*this)[index].toObject();
}

std::optional<JSONArray> JSONArray::getArray(int index) const {
    return (*this)[index].toArray();
}

Guid JSONArray::readGuid(int index) const {
    return (*this)[index].as<Guid>();
}

JSONArray& JSONArray::addValue(JSONType value) {
    // Every view of this list sees the new element, and pointers from begin() may no longer hold.
    root_->push_back(std::move(value));
    return *this;
}

std::vector<int> JSONArray::readInt(const std::optional<JSONArray>& array) {
    // An absent array is written as null, which the list codec reads as no elements.
    return JSONType::of(array).as<std::vector<int>>();
}

std::vector<int64_t> JSONArray::readLong(const std::optional<JSONArray>& array) {
    return JSONType::of(array).as<std::vector<int64_t>>();
}

std::vector<std::string> JSONArray::readString(const std::optional<JSONArray>& array) {
    return JSONType::of(array).as<std::vector<std::string>>();
}

JSONArray JSONArray::clone() const {
    std::vector<JSONType> elements;
    elements.reserve(root_->size());
    for (const JSONType& element : *this) {
        // A plain copy of an element that is an object or array would still share its contents.
        elements.push_back(element.clone());
    }
    return JSONArray(std::move(elements));
}

JSONArray& JSONArray::detach() {
    if (root_.holders() > 1) {
        // Only this view moves to the copy; the other holders keep the old vector.
        return *this = clone();
    }
    // Being the only holder of the list says nothing of the objects and arrays inside it, so each
    // element is detached in turn.
    for (JSONType& element : *root_) {
        element.detach();
    }
    return *this;
}

std::string JSONArray::ToString() const {
    return JSONType(*this).ToString();
}

bool JSONArray::operator==(const JSONArray& other) const {
    // Order counts here, unlike the order of keys in an object.
    return *root_ == *other.root_;
}
