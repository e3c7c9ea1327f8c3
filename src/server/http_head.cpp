/*
 * Reads the head of an HTTP request straight from the received bytes and keeps no state between
 * calls. Small scanners find where the head ends, look up a header and parse a length, and a
 * strict recogniser builds on them to accept one narrow form of POST. What it finds is returned as
 * views into the caller's text, so that buffer must outlive them. An empty result is no error in
 * itself: `LocalServer` hands a request that is not plain to its router.
 */
#include "server/http_head.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace server::http_head {
namespace {

// A carriage return is dropped at the back only: `headerValue` splits lines at the newline, which
// leaves one there.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

/// The headers that a plain POST may have: those that the game and the HTTP library's client send,
/// none of which changes how the request is read or answered.
constexpr std::string_view PLAIN_HEADERS[] = {"Accept",       "Authorization", "Content-Length",
                                              "Content-Type", "DeviceTime",    "Host",
                                              "RequestId",    "User-Agent"};
/// Beyond any head that the game sends.
constexpr std::size_t MOST_PLAIN_HEAD = 4096;

bool isNameCharacter(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
}

/// Printable ASCII with no escape, and no space at either end.
bool isPlainValue(std::string_view value) {
    return !value.empty() && value.front() != ' ' && value.back() != ' ' &&
           std::ranges::all_of(value,
                               [](unsigned char c) { return c >= ' ' && c < 0x7f && c != '%'; });
}

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The first match wins. A last line without a newline is still read: `end` is then npos, and
// `substr` clamps the length.
std::optional<std::string_view> headerValue(std::string_view head, std::string_view name) {
    std::size_t end = head.find('\n');
    while (end != std::string_view::npos && end + 1 < head.size()) {
        const std::size_t start = end + 1;
        end = head.find('\n', start);
        const std::string_view line = head.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && equalsIgnoringCase(line.substr(0, colon), name)) {
            return trimmed(line.substr(colon + 1));
        }
    }
    return std::nullopt;
}

// Steps back three bytes, as the blank line may straddle two reads: with 100 bytes searched that
// end in "\r\n\r", a newline arriving next is found from 97, and the body starts at 101.
std::optional<std::size_t> headEnd(std::string_view in, std::size_t searchedBefore) {
    const std::size_t from = searchedBefore > 3 ? searchedBefore - 3 : 0;
    const std::size_t crlf = in.find("\r\n\r\n", from);
    const std::size_t lf = in.find("\n\n", from);
    if (crlf == std::string_view::npos && lf == std::string_view::npos) {
        return std::nullopt;
    }
    // npos is the largest value, so a form that is absent loses the comparison.
    return crlf < lf ? crlf + 4 : lf + 2;
}

std::optional<std::size_t> parseLength(std::string_view text) {
    // Eighteen digits fit in 64 bits, so `stoull` cannot throw; the digit check also keeps out the
    // signs and spaces that it would accept.
    if (text.empty() || text.size() > 18 ||
        !std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    return std::stoull(std::string(text));
}

std::string refusal(int status, std::string_view reason) {
    return fmt::format("HTTP/1.1 {} {}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status,
                       reason);
}

std::optional<PlainPost> plainPost(std::string_view request, std::size_t mostBody) {
    constexpr std::string_view METHOD = "POST ";
    constexpr std::string_view VERSION = " HTTP/1.1";
    constexpr std::string_view LINE_END = "\r\n";
    const std::size_t headSize = request.find("\r\n\r\n");
    if (!request.starts_with(METHOD) || headSize == std::string_view::npos ||
        headSize > MOST_PLAIN_HEAD) {
        return std::nullopt;
    }
    // Keeps the last header's line end, so each search for one in the loop below succeeds.
    const std::string_view head = request.substr(0, headSize + LINE_END.size());
    const std::string_view body = request.substr(headSize + 2 * LINE_END.size());
    const std::size_t requestLine = head.find(LINE_END);
    const std::string_view target = head.substr(0, requestLine);
    if (!target.ends_with(VERSION)) {
        return std::nullopt;
    }
    // In "POST HTTP/1.1" both ends share one space: 13 - 5 - 9 wraps to npos, the path becomes
    // "HTTP/1.1", and the check for a slash refuses it.
    const std::string_view path =
        target.substr(METHOD.size(), target.size() - METHOD.size() - VERSION.size());
    if (!path.starts_with('/') || !isPlainValue(path) || path.find_first_of(" ?#+") != path.npos) {
        return std::nullopt;
    }
    std::array<bool, std::size(PLAIN_HEADERS)> isGiven{};
    for (std::size_t at = requestLine + LINE_END.size(); at < head.size();) {
        const std::size_t end = head.find(LINE_END, at);
        const std::string_view line = head.substr(at, end - at);
        at = end + LINE_END.size();
        const std::size_t colon = line.find(": ");
        // "Host:x: y" fails too, since its name would hold a colon.
        if (colon == 0 || colon == line.npos ||
            !std::ranges::all_of(line.substr(0, colon), isNameCharacter) ||
            !isPlainValue(line.substr(colon + 2))) {
            return std::nullopt;
        }
        const auto* known = std::ranges::find_if(PLAIN_HEADERS, [&](std::string_view name) {
            return equalsIgnoringCase(name, line.substr(0, colon));
        });
        // Refusing repeats means that `headerValue` below finds the only Content-Length.
        if (known == std::end(PLAIN_HEADERS) || isGiven[known - PLAIN_HEADERS]) {
            return std::nullopt;
        }
        isGiven[known - PLAIN_HEADERS] = true;
    }
    const std::optional<std::string_view> length = headerValue(head, "Content-Length");
    const std::optional<std::string_view> type = headerValue(head, "Content-Type");
    // A length that does not parse is an empty optional, which differs from every size and so is
    // refused here as well.
    if (!length || parseLength(*length) != body.size() || body.size() > mostBody ||
        (type && type->find("multipart") != type->npos)) {
        return std::nullopt;
    }
    return PlainPost{path, head, body};
}

} // namespace server::http_head
