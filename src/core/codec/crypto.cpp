/*
 * Encrypts and decrypts text under a password and makes digests and signatures, with Base64 as the
 * outer form. Encryption draws a salt, derives key and IV from it and the password, and writes
 * prefix, salt and cipher blocks in that order. Decryption cuts the same layout apart and derives
 * the same key from the stored salt, so the two sides must change together. Input that cannot be
 * decoded gives an empty result, while a library failure in encoding, hashing or signing throws.
 */
#include "core/codec/crypto.h"

#include "core/codec/base64.h"
#include "platform/base/log.h"
#include "platform/base/utf8.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::string_view AES_PREFIX = "Salted__";
constexpr size_t AES_KEY_SIZE = 32;
constexpr size_t AES_IV_SIZE = 16;
constexpr size_t BLOCK_SIZE = 16;
constexpr size_t SALT_SIZE = 8;
// 8 bytes of prefix and 8 of salt make 16; the cipher blocks start right after them.
constexpr size_t HEADER_SIZE = AES_PREFIX.size() + SALT_SIZE;

enum class Direction { Decrypt = 0, Encrypt = 1 };

struct EncodeParams {
    std::array<unsigned char, AES_IV_SIZE> IV;
    std::array<unsigned char, AES_KEY_SIZE> Key;
};

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* writableBytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

/// The cipher and the digest, found among the library's providers once: each use of the bare
/// `EVP_aes_256_cbc()` and `EVP_md5()` looks them up again, under the library's locks, and that
/// cost several times the ciphering of a reply.
const EVP_CIPHER* aes256Cbc() {
    // Initialised once even when threads race here, and kept until the process ends, so it is not
    // freed. If the fetch fails, the slower built-in lookup is used instead.
    static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return cipher ? cipher : EVP_aes_256_cbc();
}

const EVP_MD* md5() {
    static EVP_MD* const digest = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return digest ? digest : EVP_md5();
}

// The salt must hold SALT_SIZE bytes: EVP_BytesToKey takes no salt length and reads eight.
EncodeParams deriveKey(const std::string& password, std::string_view salt) {
    EncodeParams params{};
    // With one iteration, each MD5 run yields 16 bytes, so three chained runs fill the 32-byte key
    // and then the 16-byte IV. Changing the digest or the count makes existing cipher texts
    // undecodable.
    EVP_BytesToKey(aes256Cbc(), md5(), bytesOf(salt), bytesOf(password),
                   static_cast<int>(password.size()), 1, params.Key.data(), params.IV.data());
    return params;
}

std::optional<std::string> runCipher(Direction direction, std::string_view input,
                                     const EncodeParams& params) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes when encrypting, so 16 bytes of input become 32. The spare block
    // leaves room for that.
    std::string output(input.size() + BLOCK_SIZE, '\0');
    int bodySize = 0;
    int tailSize = 0;
    if (!cipher ||
        !EVP_CipherInit_ex(cipher.get(), aes256Cbc(), nullptr, params.Key.data(), params.IV.data(),
                           static_cast<int>(direction)) ||
        !EVP_CipherUpdate(cipher.get(), writableBytesOf(output), &bodySize, bytesOf(input),
                          static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(cipher.get(), writableBytesOf(output) + bodySize, &tailSize)) {
        // The library queues errors per thread; one left behind could be taken for the failure of
        // a later, unrelated call.
        ERR_clear_error();
        return std::nullopt;
    }
    // The final step writes directly after the body, so the sum is the real length; the rest of
    // the buffer is unused room.
    output.resize(bodySize + tailSize);
    return output;
}

} // namespace

// The salt is random, so encoding the same text twice gives different results, and these cannot be
// compared to tell whether the texts are equal.
std::string Crypto::encode(std::string_view plain, std::string_view password) {
    std::string salt(SALT_SIZE, '\0');
    if (RAND_bytes(writableBytesOf(salt), SALT_SIZE) != 1) {
        throw std::runtime_error("[Crypto] The system has no random source");
    }
    const EncodeParams params = deriveKey(std::string(password), salt);
    // A 5-byte text becomes one 16-byte block; with the 16-byte header that is 32 bytes, or 44
    // Base64 characters. If the cipher fails, value() throws.
    return Base64::encode(std::string(AES_PREFIX) + salt +
                          runCipher(Direction::Encrypt, plain, params).value());
}

std::optional<std::string> Crypto::decodeToBytes(std::string_view cipherText,
                                                 std::string_view password) {
    const std::optional<std::string> bytes = Base64::decode(cipherText);
    if (!bytes) {
        Log::error("[Crypto] The cipher text is not Base64");
        return std::nullopt;
    }
    // Padding makes even an empty text one full block, so the shortest accepted message is 16 + 16
    // = 32 bytes. A length that is not a whole number of blocks was cut or altered.
    if (bytes->size() <= HEADER_SIZE || (bytes->size() - HEADER_SIZE) % BLOCK_SIZE != 0) {
        return std::nullopt;
    }
    const std::string_view layout = *bytes;
    // Bytes 8 to 15 of the message are the salt that encode drew.
    const EncodeParams params =
        deriveKey(std::string(password), layout.substr(AES_PREFIX.size(), SALT_SIZE));
    auto plain = runCipher(Direction::Decrypt, layout.substr(HEADER_SIZE), params);
    if (!plain) {
        Log::error("[Crypto] The cipher text is damaged or has another password");
    }
    return plain;
}

std::optional<std::string> Crypto::decode(std::string_view cipherText, std::string_view password) {
    const std::optional<std::string> bytes = decodeToBytes(cipherText, password);
    // A replacement character takes three bytes, so the result can be longer than what was
    // encrypted. Binary data has to go through decodeToBytes.
    return bytes ? std::optional(Utf8::repaired(*bytes)) : std::nullopt;
}

std::string Crypto::hash64(std::string_view text) {
    // Looked up once: finding the algorithm by name costs more than hashing a short text.
    static EVP_MD* const sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    // EVP_Digest is given no place to report a length, so the buffer has to be exactly the 20
    // bytes of a SHA-1 digest.
    std::string digest(SHA_DIGEST_LENGTH, '\0');
    if (!sha1 ||
        !EVP_Digest(text.data(), text.size(), writableBytesOf(digest), nullptr, sha1, nullptr)) {
        ERR_clear_error();
        throw std::runtime_error("[Crypto] SHA-1 is not available");
    }
    return Base64::encode(digest);
}

std::string Crypto::sign(std::string_view text, std::string_view key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length)) {
        throw std::runtime_error("Cannot compute a signature");
    }
    // The buffer fits the library's largest digest; SHA-256 fills 32 bytes of it, which become 44
    // characters.
    return Base64::encode({reinterpret_cast<const char*>(digest), length});
}
