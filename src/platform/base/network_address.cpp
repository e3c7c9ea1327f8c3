/*
 * Takes the scheme and host out of a URL's text and judges from them alone whether its requests
 * stay on this machine. `isPlainOffComputer` joins the pieces: any scheme but https counts as
 * plain, and a host that cannot be read counts as another computer.
 */
#include "platform/base/network_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>

namespace NetworkAddress {
namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

/// "http" for a URL without one.
std::string schemeOf(std::string_view url) {
    const size_t end = url.find("://");
    return end == url.npos ? "http" : lowerCase(url.substr(0, end));
}

} // namespace

std::optional<std::string> hostOf(std::string_view url) {
    if (const size_t scheme = url.find("://"); scheme != url.npos) {
        url.remove_prefix(scheme + 3);
    }
    // Cut off before the search for '@', so that one in the path or query is not taken for the end
    // of a user name.
    std::string_view authority = url.substr(0, url.find_first_of("/?#"));
    if (const size_t user = authority.rfind('@'); user != authority.npos) {
        authority.remove_prefix(user + 1);
    }
    std::string_view host;
    // Looked at before the port, because an IPv6 address has colons of its own: "[::1]:8080" gives
    // "::1".
    if (authority.starts_with('[')) {
        const size_t end = authority.find(']');
        if (end == authority.npos) {
            return std::nullopt;
        }
        host = authority.substr(1, end - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host.empty()) {
        return std::nullopt;
    }
    return lowerCase(host);
}

bool isLoopback(std::string_view host) {
    const std::string text(host);
    if (lowerCase(text) == "localhost") {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        // Byte 12 of a mapped address is the first octet of the IPv4 one.
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    }
    return false;
}

bool isPlainOffComputer(std::string_view url) {
    if (schemeOf(url) == "https") {
        return false;
    }
    const std::optional<std::string> host = hostOf(url);
    return !host || !isLoopback(*host);
}

} // namespace NetworkAddress
