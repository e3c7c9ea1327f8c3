#include "server/quick_zip.h"

#include "core/codec/gzip_compression.h"
#include "support/game_test.h"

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
                    const std::string zipped = server::quickZip(text);
                    mismatched += GzipCompression::Unzip(zipped) != text;
                    mismatched += server::quickUnzip(zipped, text.size()) != text;
                }
            }
        });
    }
    threads.clear();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

using QuickUnzipTest = GameTest;

// The inflaters are kept too: a request that is damaged, too long or lies about its size is
// refused, and the next one unzips whole.
TEST_F(QuickUnzipTest, ARequestIsUnzippedWholeOrRefused) {
    const std::string text = R"({"data":{"pendingActions":[)" + std::string(20'000, ' ') + "]}}";
    const std::string zipped = *GzipCompression::Zip(text);
    std::string lying = zipped;
    lying[lying.size() - 1] = '\x7f';
    std::string flipped = zipped;
    flipped[zipped.size() / 2] ^= 0x10;
    const std::pair<std::string, std::size_t> refused[] = {
        {zipped.substr(0, zipped.size() / 2), text.size()},
        {zipped.substr(0, zipped.size() - 1), text.size()},
        {flipped, text.size()},
        {lying, text.size()},
        {"not zipped at all", text.size()},
        {zipped, text.size() - 1},
    };
    for (const auto& [bytes, most] : refused) {
        EXPECT_EQ(server::quickUnzip(bytes, most), std::nullopt) << bytes.size() << " " << most;
        EXPECT_EQ(server::quickUnzip(zipped, text.size()), text);
    }
    const std::string accented = "caf\xc3\xa9 \xff";
    EXPECT_EQ(server::quickUnzip(*GzipCompression::Zip(accented), 100),
              GzipCompression::Unzip(*GzipCompression::Zip(accented)));
    EXPECT_EQ(takeErrors().size(), std::size(refused));
}

} // namespace
