#pragma once

#include <string>
#include <string_view>

namespace server {

/// The form in which a secret is stored: its SHA-256 digest in hexadecimal.
std::string hashSecret(std::string_view secret);
/// Compares in a time that does not tell where the two differ.
bool isSameSecret(std::string_view a, std::string_view b);

} // namespace server
