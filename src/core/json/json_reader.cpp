#include "core/json/json.h"

#include "core/json/json_kept.h"
#include "core/json/json_number.h"
#include "core/json/json_runs.h"
#include "platform/base/log.h"
#include "platform/base/utf8.h"

#include <algorithm>
#include <array>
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

/// A lenient recursive-descent reader: commas count as white space, and a malformed object or
/// array reads as null without spoiling the value around it.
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

    JSONType read() {
        JSONType value = readValue(0);
        if (error_) {
            Log::error("{}", error_);
            return {};
        }
        return value;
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

    void fail(const char* error) {
        error_ = error;
        at_ = end_;
    }

    /// Null also where no value stands: an unknown word, stray punctuation or the end.
    JSONType readValue(int depth) {
        if (depth > MAX_DEPTH) {
            fail("[Json] The text is nested too deeply");
        }
        switch (peek()) {
        case '"':
            ++at_;
            return JSONType(readText());
        case '{':
            ++at_;
            return readObject(depth + 1);
        case '[':
            ++at_;
            return readArray(depth + 1);
        default:
            return readWord();
        }
    }

    JSONType readObject(int depth) {
        const size_t first = members_.size();
        while (!accept('}')) {
            if (!readMember(depth)) {
                members_.resize(first);
                return {};
            }
        }
        return JSONType(JSONObject::fromMembers(popFrom(members_, first)));
    }

    /// Reads the member onto the stack, once its value is read: the containers inside that value
    /// use the stack above it meanwhile, and leave it as they found it.
    bool readMember(int depth) {
        if (!accept('"')) {
            readWord();
            return false;
        }
        std::string key = readText();
        if (!accept(':')) {
            return false;
        }
        JSONType value = readValue(depth);
        members_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    JSONType readArray(int depth) {
        const size_t first = elements_.size();
        for (char next = peek(); next != ']'; next = peek()) {
            // A malformed container is a null element, but an unknown word spoils the array.
            const bool isWord = next != '{' && next != '[';
            const char* start = at_;
            JSONType element = readValue(depth);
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
    // The children of all open containers, so that each container allocates once, when it closes.
    std::vector<JsonMember> members_;
    std::vector<JSONType> elements_;
};

} // namespace

JSONType JSONType::parse(std::string_view text) {
    return JsonReader(text).read();
}
