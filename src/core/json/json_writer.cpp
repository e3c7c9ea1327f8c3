#include "core/json/json.h"

#include "core/json/json_kept.h"
#include "core/json/json_number.h"
#include "core/json/json_runs.h"
#include "platform/base/log.h"
#include "platform/base/utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

/// Only a container that holds itself gets this deep.
constexpr int MAX_DEPTH = 256;
/// Room for the containers of a player's record, which an outline is noted for.
constexpr std::size_t OUTLINE_ROOM = 512;

/// Unwinds the writer, collecting the path to the value on the way.
struct TooDeep {
    std::string path;
};

/// The text as it is written, into a room that each thread keeps from one text to the next and
/// that grows by doubling; each piece is copied in without a check of its own, as most pieces are a
/// few characters long. The text is copied out at its size: a room of its own for each text was
/// filled and copied again at every doubling, several times over for a record.
class Output {
public:
    Output() : text_(KeptRoom::take()) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() {
        if (text_.size() <= MOST_KEPT) {
            KeptRoom::giveBack(std::move(text_));
        }
    }

    char* room(std::size_t count) {
        if (size_ + count > text_.size()) [[unlikely]] {
            grow(count);
        }
        char* at = text_.data() + size_;
        size_ += count;
        return at;
    }

    void put(char c) { *room(1) = c; }
    void put(std::string_view text) { std::memcpy(room(text.size()), text.data(), text.size()); }
    char& last() { return text_[size_ - 1]; }

    std::size_t size() const { return size_; }
    std::string taken() const { return {text_.data(), size_}; }

private:
    static constexpr std::size_t INITIAL_ROOM = 256;
    /// A larger room, left by a rare large text, is not kept.
    static constexpr std::size_t MOST_KEPT = 256 * 1024;

    using KeptRoom = json_kept::PerThread<std::string>;

    [[gnu::noinline]] void grow(std::size_t count) {
        text_.resize(std::max(2 * text_.size(), size_ + count + INITIAL_ROOM));
    }

    std::string text_;
    std::size_t size_ = 0;
};

/// Writes a value's text; one that is outlined notes its outline too, in `outline`.
template <bool IS_OUTLINED>
class JsonWriter {
public:
    explicit JsonWriter(JsonOutline* outline = nullptr) : outline_(outline) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;
    ~JsonWriter() {
        if constexpr (IS_OUTLINED) {
            outline_->containers.resize(containers_);
            outline_->depth = deepest_;
        }
    }

    std::string text() const { return out_.taken(); }

    void write(const JSONType& json) { std::visit(*this, json.value()); }

    void operator()(std::monostate) { out_.put("null"); }
    void operator()(bool flag) { out_.put(flag ? "true" : "false"); }
    void operator()(float number) { writeFraction(number, 7, 9); }
    void operator()(double number) { writeFraction(number, 15, 17); }

    void operator()(int64_t number) {
        const fmt::format_int digits(number);
        out_.put({digits.data(), digits.size()});
    }

    void operator()(const std::string& text) {
        std::string_view rest = text;
        std::size_t plain = json_runs::printable(rest);
        // Most text is plain, and goes out whole.
        if (plain == rest.size()) {
            char* at = out_.room(plain + 2);
            at[0] = '"';
            std::memcpy(at + 1, rest.data(), plain);
            at[plain + 1] = '"';
            return;
        }
        out_.put('"');
        for (;;) {
            out_.put(rest.substr(0, plain));
            rest.remove_prefix(plain);
            if (rest.empty()) {
                break;
            }
            writeEscaped(Utf8::takeFirst(rest));
            plain = json_runs::printable(rest);
        }
        out_.put('"');
    }

    void operator()(const JSONObject& object) {
        open('{');
        for (const auto& [key, value] : object) {
            (*this)(key);
            out_.put(':');
            writeChild(value, [&] { return "." + key; });
        }
        close('}');
    }

    void operator()(const JSONArray& array) {
        open('[');
        for (const JSONType& element : array) {
            writeChild(element, [&] { return fmt::format("[{}]", &element - array.begin()); });
        }
        close(']');
    }

private:
    void open(char bracket) {
        if (++depth_ > MAX_DEPTH) {
            throw TooDeep();
        }
        out_.put(bracket);
        if constexpr (IS_OUTLINED) {
            if (containers_ == room_) [[unlikely]] {
                growOutline();
            }
            opened_[depth_] = containers_++;
            deepest_ = std::max(deepest_, depth_);
        }
    }

    void writeChild(const JSONType& child, const auto& pathStep) {
        try {
            write(child);
        } catch (TooDeep& failure) {
            failure.path.insert(0, pathStep());
            throw;
        }
        out_.put(',');
    }

    void close(char bracket) {
        if (char& last = out_.last(); last == ',') {
            last = bracket;
        } else {
            out_.put(bracket);
        }
        if constexpr (IS_OUTLINED) {
            outline_->containers[opened_[depth_]] = {static_cast<uint32_t>(out_.size()),
                                                     containers_};
        }
        --depth_;
    }

    template <class Number>
    void writeFraction(Number number, int shortDigits, int exactDigits) {
        if (!std::isfinite(number)) {
            out_.put("null");
            return;
        }
        const std::string text = fmt::format("{:.{}G}", number, shortDigits);
        const bool readsBack = parseJsonNumber<Number>(text) == number;
        out_.put(readsBack ? text : fmt::format("{:.{}G}", number, exactDigits));
    }

    void writeEscaped(char32_t c) {
        constexpr std::u32string_view MEANINGS = U"\"\\\b\f\n\r\t";
        constexpr std::string_view LETTERS = "\"\\bfnrt";
        if (const size_t index = MEANINGS.find(c); index != MEANINGS.npos) {
            out_.put('\\');
            out_.put(LETTERS[index]);
        } else if (c > 0xFFFF) {
            writeEscaped(0xD800 + ((c - 0x10000) >> 10));
            writeEscaped(0xDC00 + (c & 0x3FF));
        } else {
            const auto digits = fmt::format("\\u{:04x}", static_cast<uint32_t>(c));
            out_.put(digits);
        }
    }

    Output out_;
    int depth_ = 0;
    [[gnu::noinline]] void growOutline() {
        outline_->containers.resize(std::max(2 * outline_->containers.size(), OUTLINE_ROOM));
        room_ = static_cast<uint32_t>(outline_->containers.size());
    }

    JsonOutline* outline_;
    /// How many containers have opened, whose places in the outline are filled as they close.
    uint32_t containers_ = 0;
    uint32_t room_ = 0;
    int deepest_ = 0;
    /// Where the open containers stand in the outline, by their depth.
    std::array<uint32_t, MAX_DEPTH + 1> opened_;
};

/// The value's text, noting its outline in `outline` if it is given.
template <bool IS_OUTLINED>
std::string written(const JSONType& value, JsonOutline* outline) {
    JsonWriter<IS_OUTLINED> writer(outline);
    try {
        writer.write(value);
    } catch (const TooDeep& failure) {
        const std::string message = fmt::format("[Json] Can't serialize value at path {0}-{1}",
                                                failure.path, "nested too deeply");
        Log::error("{}", message);
        throw JsonSerializationException(message);
    }
    return writer.text();
}

} // namespace

std::string JSONType::ToString() const {
    return written<false>(*this, nullptr);
}

std::string JSONType::ToString(JsonOutline& outline) const {
    outline = {};
    return written<true>(*this, &outline);
}
