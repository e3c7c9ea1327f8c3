#include "core/codec/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

unsigned char* bytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

constexpr std::string_view DIGITS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The two digits of every twelve bits.
constexpr auto DIGIT_PAIRS = [] {
    std::array<std::array<char, 2>, 4096> pairs{};
    for (std::size_t bits = 0; bits < pairs.size(); ++bits) {
        pairs[bits] = {DIGITS[bits >> 6], DIGITS[bits & 63]};
    }
    return pairs;
}();

} // namespace

std::string Base64::encode(std::string_view bytes) {
    // Each three bytes read as one number make two pairs of digits, twelve bits each; a reply is a
    // few kilobytes, which the library's own encoder took three times as long over.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
    char* to = text.data();
    std::size_t left = bytes.size();
    for (; left >= 3; left -= 3, from += 3, to += 4) {
        const std::uint32_t group =
            std::uint32_t{from[0]} << 16 | std::uint32_t{from[1]} << 8 | std::uint32_t{from[2]};
        std::memcpy(to, DIGIT_PAIRS[group >> 12].data(), 2);
        std::memcpy(to + 2, DIGIT_PAIRS[group & 0xfff].data(), 2);
    }
    if (left > 0) {
        const std::uint32_t group =
            std::uint32_t{from[0]} << 16 | (left == 2 ? std::uint32_t{from[1]} << 8 : 0);
        std::memcpy(to, DIGIT_PAIRS[group >> 12].data(), 2);
        if (left == 2) {
            to[2] = DIGIT_PAIRS[group & 0xfff][0];
        }
    }
    return text;
}

std::optional<std::string> Base64::decode(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

    // The library takes '=' anywhere for a zero digit, so the padding is checked here.
    const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
    if (digits.size() % 4 != 0 || padding > 2 || (padding > 0 && digits.back() != '=')) {
        return std::nullopt;
    }
    std::string bytes(digits.size() / 4 * 3, '\0');
    const int size =
        EVP_DecodeBlock(bytesOf(bytes), bytesOf(digits), static_cast<int>(digits.size()));
    if (size != static_cast<int>(bytes.size())) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}
