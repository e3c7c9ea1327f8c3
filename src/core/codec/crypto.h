#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Password-based encryption in the salted layout of `openssl enc -aes-256-cbc -md md5 -a -A`.
/// Bytes travel in std::string. Keeps no state, so any thread may call it.
namespace Crypto {

/// The Base64 cipher text of the bytes or UTF-8 text, under a fresh salt.
std::string encode(std::string_view plain, std::string_view password);

/// The plain bytes, or nothing if the text is damaged or the password wrong.
std::optional<std::string> decodeToBytes(std::string_view cipherText, std::string_view password);

/// As decodeToBytes, with invalid UTF-8 replaced by U+FFFD.
std::optional<std::string> decode(std::string_view cipherText, std::string_view password);

/// The SHA-1 digest of the text in Base64: 28 characters.
std::string hash64(std::string_view text);

/// The HMAC-SHA256 of the text under the key, in Base64: a signature that only a holder of the key
/// can make.
std::string sign(std::string_view text, std::string_view key);

} // namespace Crypto
