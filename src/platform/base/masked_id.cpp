/*
 * Hashes the id with SHA-256 and writes the first five bytes as "#" and ten hexadecimal digits, or
 * gives "#?" when the digest fails.
 */
#include "platform/base/masked_id.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>

std::string maskedId(std::string_view id) {
    constexpr size_t TAG_BYTES = 5;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!EVP_Digest(id.data(), id.size(), digest.data(), &length, EVP_sha256(), nullptr)) {
        return "#?";
    }
    std::string tag = "#";
    for (size_t i = 0; i < TAG_BYTES; ++i) {
        tag += fmt::format("{:02x}", digest[i]);
    }
    return tag;
}
