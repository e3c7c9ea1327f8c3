#include "server/http_head.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

namespace server::http_head {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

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

std::optional<std::size_t> headEnd(std::string_view in, std::size_t searchedBefore) {
    const std::size_t from = searchedBefore > 3 ? searchedBefore - 3 : 0;
    const std::size_t crlf = in.find("\r\n\r\n", from);
    const std::size_t lf = in.find("\n\n", from);
    if (crlf == std::string_view::npos && lf == std::string_view::npos) {
        return std::nullopt;
    }
    return crlf < lf ? crlf + 4 : lf + 2;
}

std::optional<std::size_t> parseLength(std::string_view text) {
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

} // namespace server::http_head
