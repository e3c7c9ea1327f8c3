#include "server/secrets.h"

#include "platform/base/strings.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace server {
namespace {

/// Found among the library's providers once: the bare `SHA256()` looks the digest up again at each
/// call, under locks that every thread of the process takes, and that cost several times the
/// hashing of a token.
const EVP_MD* sha256() {
    static EVP_MD* const digest = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return digest ? digest : EVP_sha256();
}

} // namespace

std::string hashSecret(std::string_view secret) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    if (!EVP_Digest(secret.data(), secret.size(), digest, nullptr, sha256(), nullptr)) {
        ERR_clear_error();
        throw std::runtime_error("SHA-256 is not available");
    }
    return Strings::toHex({reinterpret_cast<const char*>(digest), sizeof digest});
}

bool isSameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace server
