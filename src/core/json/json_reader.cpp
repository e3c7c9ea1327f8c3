#include "core/json/json.h"

#include "core/json/json_kept.h"
#include "core/json/json_number.h"
#include "core/json/json_runs.h"
#include "platform/base/log.h"
#include "platform/base/utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace {

/// Deeper text is refused, which bounds every recursion over what was read.
constexpr int MAX_DEPTH = 200;
/// How many children the reader's stacks may hold and still be kept for the next text.
constexpr size_t MOST_KEPT = 1024;

enum CharacterClass : uint8_t { SKIPPED = 1, ENDS_TOKEN = 2 };

constexpr auto CHARACTER_CLASSES = [] {
    std::array<uint8_t, 256> classes{};
    for (const unsigned char c : std::string_view(" \t\n\v\f\r,")) {
        classes[c] = SKIPPED | ENDS_TOKEN;
    }
    for (const unsigned char c : std::string_view("{}[]:\"")) {
        classes[c] = ENDS_TOKEN;
    }
    return classes;
}();

bool isOfClass(char c, CharacterClass wanted) {
    return CHARACTER_CLASSES[static_cast<unsigned char>(c)] & wanted;
}

/// Moves the top of a stack, from `first` on, into a list of exactly that size.
template <class T>
std::vector<T> popFrom(std::vector<T>& stack, size_t first) {
    const auto top = stack.begin() + static_cast<ptrdiff_t>(first);
    std::vector<T> taken(std::make_move_iterator(top), std::make_move_iterator(stack.end()));
    stack.erase(top, stack.end());
    return taken;
}

/// An earlier text, and its outline as it was written, if that is known.
struct EarlierText {
    std::string_view text;
    const JsonOutline* outline = nullptr;
};

/// Where a container without a place in the outline stands.
constexpr uint32_t NO_CONTAINER = UINT32_MAX;

/// A value of an earlier text, and its text there, where the text being read may hold it again.
struct Earlier {
    const JSONType* value = nullptr;
    std::string_view text;
    /// Whether the text is known to be one value that the reader could read, not nested too deeply.
    bool isMeasured = true;
    /// Its place in the outline, for a container whose outline is known.
    uint32_t container = NO_CONTAINER;
};

constexpr Earlier NO_EARLIER{};

/// The length of the value that starts the text, found from its brackets and quotes alone; 0 where
/// the text ends first, or the value nests more than `room` containers deep. In a text that the
/// writer wrote, the reader stops there too.
size_t lengthOfValue(std::string_view text, int room) {
    if (text.empty() || text[0] == ':' || isOfClass(text[0], SKIPPED)) {
        return 0;
    }
    const char* at = text.data();
    const char* const end = at + text.size();
    int open = 0;
    do {
        if (at == end) {
            return 0;
        }
        const char c = *at++;
        if (c == '"') {
            for (;;) {
                at += json_runs::unquoted({at, end});
                if (at == end) {
                    return 0;
                }
                if (*at++ == '"') {
                    break;
                }
                if (at++ == end) { // The escaped character.
                    return 0;
                }
            }
        } else if (c == '{' || c == '[') {
            if (++open > room) {
                return 0;
            }
        } else if (c == '}' || c == ']') {
            if (--open < 0) {
                return 0;
            }
        } else if (c != ':' && !isOfClass(c, SKIPPED)) {
            while (at != end && !isOfClass(*at, ENDS_TOKEN)) {
                ++at;
            }
        }
    } while (open > 0);
    return static_cast<size_t>(at - text.data());
}

/// The length of the container that the outline's entry `container` notes as starting the text,
/// which starts at `start` in the whole earlier text; 0 where the outline does not fit the text.
size_t outlinedLength(const EarlierText& whole, size_t start, uint32_t container) {
    const std::vector<JsonOutline::Container>& all = whole.outline->containers;
    if (container >= all.size() || start >= whole.text.size()) {
        return 0;
    }
    const JsonOutline::Container entry = all[container];
    const char opening = whole.text[start];
    const char closing = opening == '{' ? '}' : opening == '[' ? ']' : '\0';
    const bool fits = closing && entry.end > start && entry.end <= whole.text.size() &&
                      whole.text[entry.end - 1] == closing && entry.after > container &&
                      entry.after <= all.size();
    return fits ? entry.end - start : 0;
}

/// Whether the earlier value is a container of the kind that the bracket opens, and its text too.
bool isContainerOpenedBy(const Earlier& earlier, char bracket) {
    if (!earlier.value || !earlier.text.starts_with(bracket)) {
        return false;
    }
    const JSONType::Value& value = earlier.value->value();
    return bracket == '{' ? std::holds_alternative<JSONObject>(value)
                          : bracket == '[' && std::holds_alternative<JSONArray>(value);
}

/// The children of an earlier object or array, one by one in the order of its text: each measured
/// from the outline if it is a container whose outline is known, and from its text otherwise.
template <class Container>
class EarlierChildren {
public:
    EarlierChildren() = default;
    EarlierChildren(const Earlier& earlier, const EarlierText& whole) {
        if (isContainerOpenedBy(earlier, std::same_as<Container, JSONObject> ? '{' : '[')) {
            whole_ = &whole;
            container_ = &std::get<Container>(earlier.value->value());
            rest_ = earlier.text.substr(1);
            if (whole.outline && earlier.container != NO_CONTAINER) {
                nextContainer_ = earlier.container + 1;
            }
        }
    }

protected:
    /// Whether no child is left to give.
    bool isDone() const { return !whole_ || container_->begin() + index_ == container_->end(); }

    /// The next child, which starts the rest of the text, and then the rest after it; nothing
    /// where it cannot be measured, and nothing more from then on. `room` is as for
    /// `lengthOfValue`.
    Earlier take(int room) {
        Earlier child{&childValue(container_->begin()[index_++]), {}, true, NO_CONTAINER};
        size_t length = 0;
        if (nextContainer_ != NO_CONTAINER && (rest_.starts_with('{') || rest_.starts_with('['))) {
            const auto start = static_cast<size_t>(rest_.data() - whole_->text.data());
            length = outlinedLength(*whole_, start, nextContainer_);
            if (length > 0) {
                child.container = nextContainer_;
                nextContainer_ = whole_->outline->containers[nextContainer_].after;
            } else {
                nextContainer_ = NO_CONTAINER;
            }
        }
        if (length == 0) {
            length = lengthOfValue(rest_, room);
        }
        if (length == 0) {
            whole_ = nullptr;
            return {};
        }
        child.text = rest_.substr(0, length);
        rest_.remove_prefix(length);
        if (rest_.starts_with(',')) {
            rest_.remove_prefix(1);
        }
        return child;
    }

    static const JSONType& childValue(const JsonMember& member) { return member.value; }
    static const JSONType& childValue(const JSONType& element) { return element; }

    /// None once the texts part ways for good.
    const EarlierText* whole_ = nullptr;
    const Container* container_ = nullptr;
    size_t index_ = 0;
    /// The earlier text from the next child on.
    std::string_view rest_;
    /// The next child container's place in the outline, while it is known.
    uint32_t nextContainer_ = NO_CONTAINER;
};

/// The members of an earlier object, one by one in the order of its text.
class EarlierMembers : EarlierChildren<JSONObject> {
public:
    using EarlierChildren::EarlierChildren;

    /// The earlier member in the place of the member whose key has just been read, where its key
    /// is the same, and then the one after it; nothing where the key differs, or once the texts
    /// part ways for good. `room` is as for `lengthOfValue`.
    Earlier next(std::string_view key, int room) {
        if (isDone()) {
            return {};
        }
        // A member added here in the text read finds the earlier one after it: keys of plain text
        // stand in the earlier text as they are.
        const size_t keyLength = key.size() + 3;
        if (container_->begin()[index_].key != key || rest_.size() <= keyLength ||
            rest_[0] != '"' || rest_.compare(1, key.size(), key) != 0 ||
            rest_[key.size() + 1] != '"' || rest_[key.size() + 2] != ':') {
            return {};
        }
        rest_.remove_prefix(keyLength);
        return take(room);
    }
};

/// The elements of an earlier array, one by one.
class EarlierElements : EarlierChildren<JSONArray> {
public:
    using EarlierChildren::EarlierChildren;

    /// The earlier element in the place of the next one read; nothing past its last element.
    Earlier next(int room) { return isDone() ? Earlier{} : take(room); }
};

/// A lenient recursive-descent reader: commas count as white space, and a malformed object or
/// array reads as null without spoiling the value around it.
///
/// Given an earlier text with the value that the writer wrote it from, a container whose text
/// stands unchanged in the same place in both is that earlier container, shared rather than read
/// again: a stored record that changed in a few places is read again as those places.
class JsonReader {
public:
    explicit JsonReader(std::string_view text)
        : at_(text.data()), end_(at_ + text.size()), members_(KeptMembers::take()),
          elements_(KeptElements::take()) {}
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;
    ~JsonReader() {
        // Stacks that a rare large text grew are not kept.
        if (members_.capacity() <= MOST_KEPT && elements_.capacity() <= MOST_KEPT) {
            members_.clear();
            elements_.clear();
            KeptMembers::giveBack(std::move(members_));
            KeptElements::giveBack(std::move(elements_));
        }
    }

    JSONType read() { return finished(readValue<false>(0, NO_EARLIER)); }

    /// Reads the text against an earlier one, which the writer wrote from `earlier`.
    JSONType readAgainst(const JSONType& earlier, const EarlierText& whole) {
        earlier_ = whole;
        Earlier top{&earlier, whole.text, false, NO_CONTAINER};
        // An outline of a text that nests too deeply could let through what the reader refuses.
        if (whole.outline && whole.outline->depth <= MAX_DEPTH) {
            if (const size_t length = outlinedLength(whole, 0, 0); length > 0) {
                top = {&earlier, whole.text.substr(0, length), true, 0};
            }
        }
        if (top.container == NO_CONTAINER) {
            earlier_.outline = nullptr;
        }
        return finished(readValue<true>(0, top));
    }

private:
    /// Skips to the next token and gives its first character, or 0 at the end.
    char peek() {
        while (at_ != end_ && isOfClass(*at_, SKIPPED)) {
            ++at_;
        }
        return at_ != end_ ? *at_ : '\0';
    }

    bool accept(char c) {
        if (peek() != c) {
            return false;
        }
        ++at_;
        return true;
    }

    JSONType finished(JSONType value) const {
        if (error_) {
            Log::error("{}", error_);
            return {};
        }
        return value;
    }

    void fail(const char* error) {
        error_ = error;
        at_ = end_;
    }

    /// Null also where no value stands: an unknown word, stray punctuation or the end. A text
    /// read alone is read by code that knows no earlier one.
    template <bool IS_AGAINST_EARLIER>
    JSONType readValue(int depth, const Earlier& earlier) {
        if (depth > MAX_DEPTH) {
            fail("[Json] The text is nested too deeply");
        }
        const char next = peek();
        if constexpr (IS_AGAINST_EARLIER) {
            if (isContainerOpenedBy(earlier, next) && isEarlierTextNext(earlier, depth)) {
                at_ += earlier.text.size();
                return *earlier.value;
            }
        }
        switch (next) {
        case '"':
            ++at_;
            return JSONType(readText());
        case '{':
            ++at_;
            return readObject<IS_AGAINST_EARLIER>(depth + 1, IS_AGAINST_EARLIER
                                                                 ? EarlierMembers(earlier, earlier_)
                                                                 : EarlierMembers());
        case '[':
            ++at_;
            return readArray<IS_AGAINST_EARLIER>(depth + 1, IS_AGAINST_EARLIER
                                                                ? EarlierElements(earlier, earlier_)
                                                                : EarlierElements());
        default:
            return readWord();
        }
    }

    /// Whether the earlier value's text comes next, so that it reads as that value.
    bool isEarlierTextNext(const Earlier& earlier, int depth) const {
        return earlier.text.size() <= static_cast<size_t>(end_ - at_) &&
               std::memcmp(at_, earlier.text.data(), earlier.text.size()) == 0 &&
               (earlier.isMeasured ||
                lengthOfValue(earlier.text, MAX_DEPTH - depth) == earlier.text.size());
    }

    template <bool IS_AGAINST_EARLIER>
    JSONType readObject(int depth, EarlierMembers earlier) {
        const size_t first = members_.size();
        while (!accept('}')) {
            if (!readMember<IS_AGAINST_EARLIER>(depth, earlier)) {
                members_.resize(first);
                return {};
            }
        }
        return JSONType(JSONObject::fromMembers(popFrom(members_, first)));
    }

    /// Reads the member onto the stack, once its value is read: the containers inside that value
    /// use the stack above it meanwhile, and leave it as they found it.
    template <bool IS_AGAINST_EARLIER>
    bool readMember(int depth, EarlierMembers& earlier) {
        if (!accept('"')) {
            readWord();
            return false;
        }
        std::string key = readText();
        if (!accept(':')) {
            return false;
        }
        JSONType value = readValue<IS_AGAINST_EARLIER>(
            depth, IS_AGAINST_EARLIER ? earlier.next(key, MAX_DEPTH - depth) : NO_EARLIER);
        members_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    template <bool IS_AGAINST_EARLIER>
    JSONType readArray(int depth, EarlierElements earlier) {
        const size_t first = elements_.size();
        for (char next = peek(); next != ']'; next = peek()) {
            // A malformed container is a null element, but an unknown word spoils the array.
            const bool isWord = next != '{' && next != '[';
            const char* start = at_;
            JSONType element = readValue<IS_AGAINST_EARLIER>(
                depth, IS_AGAINST_EARLIER ? earlier.next(MAX_DEPTH - depth) : NO_EARLIER);
            if (isWord && element.isNull() && std::string_view(start, at_) != "null") {
                elements_.resize(first);
                return {};
            }
            elements_.push_back(std::move(element));
        }
        ++at_;
        return JSONType(JSONArray(popFrom(elements_, first)));
    }

    JSONType readWord() {
        const char* start = at_;
        if (std::optional<int64_t> number = readWholeNumber()) {
            return JSONType(*number);
        }
        at_ = start;
        bool isFraction = false;
        for (; at_ != end_ && !isOfClass(*at_, ENDS_TOKEN); ++at_) {
            isFraction |= *at_ == '.' || *at_ == 'e' || *at_ == 'E';
        }
        const std::string_view word(start, at_);
        if (word.empty()) {
            return {};
        }
        if (word[0] == '-' || (word[0] >= '0' && word[0] <= '9')) {
            return isFraction ? JSONType(parseJsonNumber<double>(word).value_or(0))
                              : JSONType(parseJsonNumber<int64_t>(word).value_or(0));
        }
        return word == "true" || word == "false" ? JSONType(word == "true") : JSONType();
    }

    /// The whole number that the word spells, read as it is scanned: most words of a record are
    /// such. None for any other word, or one too long to be sure that it fits, which `readWord`
    /// then reads as it reads the rest.
    std::optional<int64_t> readWholeNumber() {
        constexpr int MOST_DIGITS = 18;
        const bool isNegative = at_ != end_ && *at_ == '-';
        const char* digits = at_ + (isNegative ? 1 : 0);
        const char* stop = digits;
        uint64_t magnitude = 0;
        while (stop != end_ && *stop >= '0' && *stop <= '9' && stop - digits < MOST_DIGITS) {
            magnitude = magnitude * 10 + static_cast<uint64_t>(*stop - '0');
            ++stop;
        }
        if (stop == digits || (stop != end_ && !isOfClass(*stop, ENDS_TOKEN))) {
            return std::nullopt;
        }
        at_ = stop;
        const auto number = static_cast<int64_t>(magnitude);
        return isNegative ? -number : number;
    }

    std::string_view readPlainRun() {
        const char* start = at_;
        at_ += json_runs::unquoted({at_, end_});
        return {start, at_};
    }

    std::string readText() {
        std::string text(readPlainRun());
        while (at_ != end_ && *at_++ != '"') {
            readEscape(text);
            text += readPlainRun();
        }
        return text;
    }

    void readEscape(std::string& text) {
        constexpr std::string_view LETTERS = "\"\\/bfnrt";
        constexpr std::string_view MEANINGS = "\"\\/\b\f\n\r\t";
        if (at_ == end_) {
            return;
        }
        const char letter = *at_++;
        if (letter == 'u') {
            text += Utf8::encode(readCodePoint());
        } else if (const size_t index = LETTERS.find(letter); index != LETTERS.npos) {
            text += MEANINGS[index];
        }
    }

    char32_t readCodePoint() {
        const std::optional<char32_t> unit = codeUnitAt(at_);
        if (!unit) {
            fail("[Json] Malformed \\u escape");
            return Utf8::REPLACEMENT;
        }
        at_ += 4;
        if (*unit < 0xD800 || *unit > 0xDFFF) {
            return *unit;
        }
        const bool isEscapeNext = std::string_view(at_, end_).starts_with("\\u");
        const char32_t low = isEscapeNext ? codeUnitAt(at_ + 2).value_or(0) : 0;
        if (*unit >= 0xDC00 || low < 0xDC00 || low > 0xDFFF) {
            return Utf8::REPLACEMENT; // Half a surrogate pair has no UTF-8 form.
        }
        at_ += 6;
        return 0x10000 + ((*unit - 0xD800) << 10) + (low - 0xDC00);
    }

    std::optional<char32_t> codeUnitAt(const char* digits) const {
        uint16_t unit = 0;
        if (end_ - digits < 4 || std::from_chars(digits, digits + 4, unit, 16).ptr != digits + 4) {
            return std::nullopt;
        }
        return unit;
    }

    using KeptMembers = json_kept::PerThread<std::vector<JsonMember>>;
    using KeptElements = json_kept::PerThread<std::vector<JSONType>>;

    const char* at_;
    const char* end_;
    const char* error_ = nullptr;
    EarlierText earlier_;
    // The children of all open containers, so that each container allocates once, when it closes.
    std::vector<JsonMember> members_;
    std::vector<JSONType> elements_;
};

} // namespace

JSONType JSONType::parse(std::string_view text) {
    return JsonReader(text).read();
}

JSONType JSONType::parse(std::string_view text, const JSONType& earlier,
                         std::string_view earlierText, const JsonOutline* earlierOutline) {
    return JsonReader(text).readAgainst(earlier, {earlierText, earlierOutline});
}
