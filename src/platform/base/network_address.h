#pragma once

#include <optional>
#include <string>
#include <string_view>

/// What the text of a URL tells of where its requests go, before anything is looked up or sent.
namespace NetworkAddress {

/// The host of a URL, in lower case and without the brackets of an IPv6 address; nothing when the
/// URL names none. A URL without a scheme is taken as plain HTTP, as the HTTP client takes it.
std::optional<std::string> hostOf(std::string_view url);
/// Whether the host is this computer itself: "localhost", 127.0.0.0/8, or ::1 (also mapped into
/// IPv6). A name that may resolve to one is not: only the resolver knows where it leads.
bool isLoopback(std::string_view host);
/// Whether the URL's requests would travel unencrypted to another computer: plain HTTP to a host
/// that is not this one.
bool isPlainOffComputer(std::string_view url);

} // namespace NetworkAddress
