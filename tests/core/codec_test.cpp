/*
 * Checks the cipher, Base64 and gzip code against the system's openssl, base64 and gzip commands,
 * so that agreement is shown with another implementation and not just with itself. Input and
 * output pass through two files in the fixture's folder. The later tests feed in cut or altered
 * data, expect no result, and count what takeErrors returns, which also empties the log for the
 * next step.
 */
#include "core/codec/base64.h"
#include "core/codec/crypto.h"
#include "core/codec/gzip_compression.h"
#include "platform/base/files.h"
#include "platform/device/data_folder.h"
#include "support/game_test.h"

#include <cstdlib>

namespace {

using GzipCompression::Unzip;
using GzipCompression::Zip;

class CodecTest : public GameTest {
protected:
    /// What a command of the system makes of that input.
    std::string throughTool(const std::string& command, std::string_view input) {
        const std::string in = folder_.path() + "/in";
        const std::string out = folder_.path() + "/out";
        Files::write(in, input);
        // The paths are quoted for the shell but the command is not, so that its options split
        // into words. A nonzero exit is recorded without ending the test.
        EXPECT_EQ(std::system(fmt::format("{} <'{}' >'{}' 2>/dev/null", command, in, out).c_str()),
                  0);
        return Files::read(out).value_or("");
    }

    static std::string longText() {
        std::string text;
        for (int i = 0; i < 3000; ++i) {
            text += fmt::format("Größe {} 😀 ", i * i);
        }
        return text;
    }

private:
    TemporaryDataFolder folder_;
};

TEST_F(CodecTest, TheCipherSpeaksWithOpenssl) {
    const std::string openssl = "openssl enc -aes-256-cbc -md md5 -a -pass pass:sécret";
    // Sixteen bytes fill one AES block exactly, so the padding adds a whole further block.
    for (const std::string& text : {std::string(), std::string("0123456789abcdef"), longText()}) {
        // The tool reads one unbroken line only with -A, and wraps its own output without it.
        EXPECT_EQ(throughTool(openssl + " -d -A", Crypto::encode(text, "sécret")), text);
        EXPECT_EQ(Crypto::decode(throughTool(openssl, text), "sécret"), text);
    }
    EXPECT_EQ(throughTool(openssl + " -d", Crypto::encode("short", "sécret") + "\n"), "short");
    EXPECT_NE(Crypto::encode("same", "key"), Crypto::encode("same", "key"));
    EXPECT_EQ(Crypto::hash64("abc"), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
}

TEST_F(CodecTest, Base64SpeaksWithTheTool) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64::encode(bytes), text);
    }
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    // Divided by 3 these leave 1, 0 and 2, so the encodings end in two padding signs, none and
    // one.
    for (const size_t length : {256, 255, 254}) {
        const std::string bytes = everyByte.substr(256 - length);
        EXPECT_EQ(Base64::encode(bytes), throughTool("base64 -w0", bytes)) << length;
        EXPECT_EQ(Base64::decode(Base64::encode(bytes)), bytes) << length;
    }
}

TEST_F(CodecTest, CompressionSpeaksWithGzip) {
    for (const std::string& text : {std::string(), longText()}) {
        EXPECT_EQ(throughTool("gzip -d", Zip(text).value()), text);
        EXPECT_EQ(Unzip(throughTool("gzip", text)), text);
    }
}

TEST_F(CodecTest, DamagedCipherTextGivesNothing) {
    for (const size_t length : {0, 16, 17, 31}) {
        EXPECT_FALSE(Crypto::decode(Base64::encode(std::string(length, 'x')), "key"));
    }
    EXPECT_TRUE(takeErrors().empty());

    const std::string wrongPadding = Base64::encode(std::string(48, 'x'));
    for (const std::string_view text :
         {"not base64!", "AAA", "A=AA", "====", wrongPadding.c_str()}) {
        EXPECT_FALSE(Crypto::decode(text, "key")) << text;
        EXPECT_EQ(takeErrors().size(), 1U) << text;
    }
    // These 33 letters take three blocks. A cut after 64 Base64 letters leaves 48 whole bytes, the
    // salt header and two blocks, and is still refused: the last plain byte is then the "i" of
    // "it", which is no valid padding length.
    const std::string whole = Crypto::encode("The quick brown fox jumps over it", "key");
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(Crypto::decode(whole.substr(0, length), "key"));
    }
    takeErrors();
    EXPECT_EQ(Crypto::decode(Crypto::encode("a\xff", "key"), "key"), "a\uFFFD");
}

TEST_F(CodecTest, DamagedOrBoundlessGzipGivesNothing) {
    const std::string whole = Zip("The quick brown fox").value();
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(Unzip(whole.substr(0, length)));
    }
    // The fixed gzip header is ten bytes long, so the damage begins right where the compressed
    // data should.
    EXPECT_FALSE(Unzip(whole.substr(0, 10) + longText()));
    EXPECT_FALSE(Unzip(Zip(std::string(100'000, ' ')).value(), 99'999));
    // One error for each cut, the empty one included, then one for the bad body and one for
    // passing the limit by a single byte.
    EXPECT_EQ(takeErrors().size(), whole.size() + 2);
}

} // namespace
