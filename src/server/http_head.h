#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// The text of an HTTP/1.1 request's head, as the server's front reads it, and its refusals.
namespace server::http_head {

/// Whether two header names or values are the same but for the case of their letters.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
/// A header's value in a request's head, without its request line; its name in any case.
std::optional<std::string_view> headerValue(std::string_view head, std::string_view name);
/// Where the body starts, once the head has come whole; `searchedBefore` bytes of `in` were
/// searched already.
std::optional<std::size_t> headEnd(std::string_view in, std::size_t searchedBefore);
/// A Content-Length's value, where it is only digits and not too long.
std::optional<std::size_t> parseLength(std::string_view text);
/// An answer of the status alone, which closes the connection.
std::string refusal(int status, std::string_view reason);

/// A POST in the plain form in which the game and the benchmark's clients send theirs, which any
/// reader of HTTP reads alike: HTTP/1.1, a path with no escape or query, and a head of
/// `Name: value` lines in printable ASCII without escapes, each name one of a few that ask nothing
/// of the answer, and once; its body of the length that it gives, at most `mostBody` bytes.
struct PlainPost {
    std::string_view path;
    /// With its request line, as `headerValue` takes it.
    std::string_view head;
    std::string_view body;
};
/// The request as a plain POST, or none if it is any other.
std::optional<PlainPost> plainPost(std::string_view request, std::size_t mostBody);

} // namespace server::http_head
