/*
 * Checks which addresses would send plain HTTP beyond this computer, and how the host is read out
 * of an address. Loopback addresses written in full and the exact name localhost count as this
 * computer. An address without a scheme is judged like plain HTTP.
 */
#include "platform/base/network_address.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkAddressTest, OnlyPlainHttpOffThisComputerIsRefused) {
    struct Case {
        const char* url;
        bool isPlainOffComputer;
    };
    const Case cases[] = {
        {"http://127.0.0.1:30004", false},
        {"http://127.8.9.10/api", false},
        {"HTTP://LOCALHOST:30004/", false},
        {"http://[::1]:30004", false},
        {"http://[::ffff:127.0.0.1]:8080", false},
        {"http://player@127.0.0.1:1", false},
        {"127.0.0.1:30004", false},
        {"https://games.example.org", false},
        {"HTTPS://10.0.0.2:443", false},
        {"http://10.0.0.2:30004", true},
        {"http://192.168.1.20", true},
        {"http://games.example.org/api", true},
        {"games.example.org:30004", true},
        {"http://128.0.0.1", true},
        {"http://[::2]:30004", true},
        {"http://[fe80::1%25eth0]:1", true},
        {"http://[::ffff:10.0.0.1]", true},
        // Names and shorthand that the resolver may turn into anything.
        {"http://127.0.0.1.example.org", true},
        {"http://localhost.example.org", true},
        {"http://127.1", true},
        {"http://2130706433", true},
        {"http://127.0.0.1@games.example.org", true},
        {"http://", true},
        {"http://[::1", true},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(NetworkAddress::isPlainOffComputer(each.url), each.isPlainOffComputer)
            << each.url;
    }
}

TEST(NetworkAddressTest, TheHostIsReadWithoutItsPortBracketsOrUser) {
    EXPECT_EQ(NetworkAddress::hostOf("http://Me@Games.Example.org:30004/api?x=1"),
              "games.example.org");
    EXPECT_EQ(NetworkAddress::hostOf("https://[::1]:8443/"), "::1");
    EXPECT_EQ(NetworkAddress::hostOf("localhost"), "localhost");
    // A missing host gives no value rather than an empty string.
    EXPECT_EQ(NetworkAddress::hostOf("http:///api"), std::nullopt);
}

} // namespace
