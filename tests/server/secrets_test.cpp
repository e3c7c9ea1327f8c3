#include "server/secrets.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A stored token is its SHA-256 digest in lowercase hexadecimal: tokens issued before must still
// be found, from any thread.
TEST(Secrets, AreKeptAsTheirSha256InHex) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    std::vector<int> mismatches(4, 0);
    std::vector<std::jthread> threads;
    for (int& mismatched : mismatches) {
        threads.emplace_back([&cases, &mismatched] {
            for (int round = 0; round < 100; ++round) {
                for (const auto& [secret, digest] : cases) {
                    mismatched += server::hashSecret(secret) != digest;
                }
            }
        });
    }
    threads.clear();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

} // namespace
