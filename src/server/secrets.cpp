#include "server/secrets.h"

#include "platform/base/strings.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace server {

std::string hashSecret(std::string_view secret) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest);
    return Strings::toHex({reinterpret_cast<const char*>(digest), sizeof digest});
}

bool isSameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace server
