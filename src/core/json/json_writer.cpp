#include "core/json/json.h"

#include "core/json/json_number.h"
#include "platform/base/log.h"
#include "platform/base/utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

/// Only a container that holds itself gets this deep.
constexpr int MAX_DEPTH = 256;

/// Unwinds the writer, collecting the path to the value on the way.
struct TooDeep {
    std::string path;
};

bool isWrittenAsItIs(char c) {
    return c >= ' ' && c <= '~' && c != '"' && c != '\\';
}

class JsonWriter {
public:
    std::string text() const { return fmt::to_string(out_); }

    void write(const JSONType& json) { std::visit(*this, json.value()); }

    void operator()(std::monostate) { put("null"); }
    void operator()(bool flag) { put(flag ? "true" : "false"); }
    void operator()(float number) { writeFraction(number, 7, 9); }
    void operator()(double number) { writeFraction(number, 15, 17); }

    void operator()(int64_t number) {
        const fmt::format_int digits(number);
        put({digits.data(), digits.size()});
    }

    void operator()(const std::string& text) {
        out_.push_back('"');
        for (std::string_view rest = text; !rest.empty();) {
            // Most text is plain, and goes out a run at a time.
            const auto plain =
                static_cast<size_t>(std::ranges::find_if_not(rest, isWrittenAsItIs) - rest.begin());
            put(rest.substr(0, plain));
            rest.remove_prefix(plain);
            if (!rest.empty()) {
                writeEscaped(Utf8::takeFirst(rest));
            }
        }
        out_.push_back('"');
    }

    void operator()(const JSONObject& object) {
        open('{');
        for (const auto& [key, value] : object) {
            (*this)(key);
            out_.push_back(':');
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
    void put(std::string_view text) { out_.append(text.data(), text.data() + text.size()); }

    void open(char bracket) {
        if (++depth_ > MAX_DEPTH) {
            throw TooDeep();
        }
        out_.push_back(bracket);
    }

    void writeChild(const JSONType& child, const auto& pathStep) {
        try {
            write(child);
        } catch (TooDeep& failure) {
            failure.path.insert(0, pathStep());
            throw;
        }
        out_.push_back(',');
    }

    void close(char bracket) {
        --depth_;
        if (char& last = out_[out_.size() - 1]; last == ',') {
            last = bracket;
        } else {
            out_.push_back(bracket);
        }
    }

    template <class Number>
    void writeFraction(Number number, int shortDigits, int exactDigits) {
        if (!std::isfinite(number)) {
            put("null");
            return;
        }
        const std::string text = fmt::format("{:.{}G}", number, shortDigits);
        const bool readsBack = parseJsonNumber<Number>(text) == number;
        put(readsBack ? text : fmt::format("{:.{}G}", number, exactDigits));
    }

    void writeEscaped(char32_t c) {
        constexpr std::u32string_view MEANINGS = U"\"\\\b\f\n\r\t";
        constexpr std::string_view LETTERS = "\"\\bfnrt";
        if (const size_t index = MEANINGS.find(c); index != MEANINGS.npos) {
            out_.push_back('\\');
            out_.push_back(LETTERS[index]);
        } else if (c > 0xFFFF) {
            writeEscaped(0xD800 + ((c - 0x10000) >> 10));
            writeEscaped(0xDC00 + (c & 0x3FF));
        } else {
            fmt::format_to(fmt::appender(out_), "\\u{:04x}", static_cast<uint32_t>(c));
        }
    }

    fmt::memory_buffer out_;
    int depth_ = 0;
};

} // namespace

std::string JSONType::ToString() const {
    JsonWriter writer;
    try {
        writer.write(*this);
    } catch (const TooDeep& failure) {
        const std::string message = fmt::format("[Json] Can't serialize value at path {0}-{1}",
                                                failure.path, "nested too deeply");
        Log::error("{}", message);
        throw JsonSerializationException(message);
    }
    return writer.text();
}
