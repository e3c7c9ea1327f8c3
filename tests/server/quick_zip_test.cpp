#include "server/quick_zip.h"

#include "core/codec/gzip_compression.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The compressors are kept from one reply to the next: what one reply leaves must not reach the
// next, however their sizes and threads differ.
TEST(QuickZip, EachReplyUnzipsToItselfAfterAnyBefore) {
    const std::vector<std::string> texts = {
        "",
        "{}",
        std::string(70'000, 'a'),
        R"({"success":false,"error":{"message":"Not authenticated"}})",
        std::string(5'000, '{') + std::string(5'000, '}'),
    };
    std::vector<std::jthread> threads;
    std::vector<int> mismatches(4, 0);
    for (int& mismatched : mismatches) {
        threads.emplace_back([&texts, &mismatched] {
            for (int round = 0; round < 50; ++round) {
                for (const std::string& text : texts) {
                    mismatched += GzipCompression::Unzip(server::quickZip(text)) != text;
                }
            }
        });
    }
    threads.clear();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

} // namespace
