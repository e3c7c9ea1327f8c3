#include "server/quick_zip.h"

#include "core/codec/gzip_compression.h"
#include "server/gzip_check.h"
#include "support/game_test.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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

/// What zlib's own GZip wrapper makes of the text at the settings of a reply, with the name in its
/// header if one is given.
std::string zippedByZlib(std::string_view text, const char* name = nullptr) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 13 + 16, 6, Z_DEFAULT_STRATEGY),
              Z_OK);
    gz_header header{};
    header.name = reinterpret_cast<Bytef*>(const_cast<char*>(name));
    if (name) {
        EXPECT_EQ(deflateSetHeader(&stream, &header), Z_OK);
    }
    std::string zipped(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(zipped.data());
    stream.avail_out = static_cast<uInt>(zipped.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    zipped.resize(stream.total_out);
    deflateEnd(&stream);
    return zipped;
}

/// What zlib's own GZip wrapper reads the member as; none unless the member ends the bytes.
std::optional<std::string> unzippedByZlib(std::string_view zipped, std::size_t size) {
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, MAX_WBITS + 16), Z_OK);
    std::string text(size + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zipped.data()));
    stream.avail_in = static_cast<uInt>(zipped.size());
    stream.next_out = reinterpret_cast<Bytef*>(text.data());
    stream.avail_out = static_cast<uInt>(text.size());
    const int status = inflate(&stream, Z_FINISH);
    text.resize(stream.total_out);
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole ? std::optional(text) : std::nullopt;
}

// A reply's bytes are libdeflate's, not zlib's: a peer sees the header that zlib's wrapper writes,
// and zlib and the game's client both read the member, check and size, as the text.
TEST(QuickZip, ZlibAndTheClientUnzipAReplyToItsText) {
    std::string record = R"({"profile":{"avatar":1},"cells":[)";
    for (int i = 0; record.size() < 12'500; ++i) {
        record += R"({"content":{"item":"makeup-item:)" + std::to_string(i % 9) + R"("}},)";
    }
    record += "{}]}";
    for (const std::string& text : {std::string(), std::string("{}"), std::string(31, 'a'),
                                    std::string(33, 'b'), std::string(70'000, 'c'), record}) {
        const std::string zipped = server::quickZip(text);
        EXPECT_EQ(zipped.substr(0, 10), zippedByZlib(text).substr(0, 10)) << text.size();
        EXPECT_EQ(unzippedByZlib(zipped, text.size()), text) << text.size();
        EXPECT_EQ(GzipCompression::Unzip(zipped), text) << text.size();
    }
}

// The folded check agrees with zlib's byte by byte, at every length and alignment and from any
// check before.
TEST(QuickZip, TheCheckIsZlibs) {
    std::string bytes(300, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 131 + (i >> 3) * 7);
    }
    int mismatches = 0;
    for (std::size_t start = 0; start < 17; ++start) {
        for (std::size_t length = 0; start + length <= bytes.size(); ++length) {
            for (const std::uint32_t before : {0u, 0x9e3779b9u}) {
                const std::string_view part = std::string_view(bytes).substr(start, length);
                const auto expected = static_cast<std::uint32_t>(
                    crc32_z(before, reinterpret_cast<const Bytef*>(part.data()), part.size()));
                mismatches += server::gzipCheck(before, part) != expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

using QuickUnzipTest = GameTest;

/// The member with its trailer's size given as `size`.
std::string statingSize(std::string zipped, std::uint32_t size) {
    for (std::size_t i = 0; i < 4; ++i) {
        zipped[zipped.size() - 4 + i] = static_cast<char>(size >> (8 * i));
    }
    return zipped;
}

// The decompressors are kept too: a request that is damaged, too long or lies about its size is
// refused, and the next one unzips whole. A request is unzipped into the room that its trailer
// states, or, when that is more than its size could hold, into room that grows.
TEST_F(QuickUnzipTest, ARequestIsUnzippedWholeOrRefused) {
    std::string actions;
    for (int i = 0; actions.size() < 20'000; ++i) {
        actions += std::to_string(i * 7919 % 10007) + ",";
    }
    std::size_t errors = 0;
    for (const std::string& filling : {std::string(20'000, ' '), actions}) {
        const std::string text = R"({"data":{"pendingActions":[)" + filling + "]}}";
        const std::string zipped = *GzipCompression::Zip(text);
        const auto size = static_cast<std::uint32_t>(text.size());
        std::string flipped = zipped;
        flipped[zipped.size() / 2] ^= 0x10;
        std::string wrongCheck = zipped;
        wrongCheck[zipped.size() - 8] ^= 0x01;
        const std::pair<std::string, std::size_t> refused[] = {
            {zipped.substr(0, zipped.size() / 2), text.size()},
            {zipped.substr(0, zipped.size() - 1), text.size()},
            {flipped, text.size()},
            {wrongCheck, text.size()},
            {statingSize(zipped, 0x7f000000 | size), text.size()},
            {statingSize(zipped, size - 1), text.size()},
            {statingSize(zipped, size + 1), text.size() + 1},
            {"not zipped at all", text.size()},
            {zipped, text.size() - 1},
        };
        for (const auto& [bytes, most] : refused) {
            // Compared as flags, so that a failure does not print the long text.
            EXPECT_FALSE(server::quickUnzip(bytes, most).has_value())
                << filling.size() << " " << bytes.size() << " " << most;
            EXPECT_TRUE(server::quickUnzip(zipped, text.size()) == text) << filling.size();
        }
        errors += std::size(refused);
    }
    const std::string text = R"({"data":{"pendingActions":[)" + std::string(20'000, ' ') + "]}}";
    // A header that names the file is read by zlib's wrapper.
    std::string named = zippedByZlib(text, "request.json");
    EXPECT_EQ(server::quickUnzip(named, text.size()), text);
    named[named.size() - 8] ^= 0x01;
    EXPECT_EQ(server::quickUnzip(named, text.size()), std::nullopt);
    const std::string accented = "caf\xc3\xa9 \xff";
    EXPECT_EQ(server::quickUnzip(*GzipCompression::Zip(accented), 100),
              GzipCompression::Unzip(*GzipCompression::Zip(accented)));
    EXPECT_EQ(takeErrors().size(), errors + 1);
}

} // namespace
