/*
 * Cuts, joins and converts text byte by byte. Bytes above ASCII are copied as they stand, so UTF-8
 * comes through a change of case whole, and an ASCII separator cannot match inside a longer
 * character. The number parsers share one template, which trims first and refuses a remainder.
 */
#include "platform/base/strings.h"

#include <charconv>

namespace Strings {
namespace {

template <class Number>
std::optional<Number> parse(std::string_view text) {
    text = trim(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Reading stops at the first character that does not fit, so "12px" is refused for its
    // remainder; empty text and numbers out of range come back as an error.
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

std::string shiftLetters(std::string_view text, char fromA, char toA) {
    std::string result(text);
    for (char& c : result) {
        if (c >= fromA && c < fromA + 26) {
            c = static_cast<char>(c - fromA + toA);
        }
    }
    return result;
}

} // namespace

std::string_view trim(std::string_view text) {
    constexpr std::string_view SPACES = " \t\r\n";
    const std::size_t first = text.find_first_not_of(SPACES);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(SPACES) - first + 1);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> fields;
    // Each pass cuts a field and its separator off the front: "a,,b" gives "a" and "" here, and
    // "b" after the loop.
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos;) {
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    fields.emplace_back(text);
    return fields;
}

std::string join(const std::vector<std::string>& fields, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        text.append(i > 0 ? separator : "").append(fields[i]);
    }
    return text;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at position 0 for ever, so it leaves the text unchanged. What
    // was put in is not searched again: "aaa" with "aa" replaced by "b" gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

bool contains(std::string_view text, std::string_view wanted) {
    return text.find(wanted) != std::string_view::npos;
}

std::string toLower(std::string_view text) {
    return shiftLetters(text, 'A', 'a');
}

std::string toUpper(std::string_view text) {
    return shiftLetters(text, 'a', 'A');
}

std::string toHex(std::string_view bytes) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    for (const char byte : bytes) {
        // A char may be negative; the mask drops the sign bits that the shift brings in, so the
        // byte 0xAB gives "ab".
        text += DIGITS[byte >> 4 & 0xF];
        text += DIGITS[byte & 0xF];
    }
    return text;
}

std::optional<int> parseInt(std::string_view text) {
    return parse<int>(text);
}

std::optional<std::int64_t> parseLong(std::string_view text) {
    return parse<std::int64_t>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parse<float>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    return parse<double>(text);
}

} // namespace Strings
