#pragma once

#include <string>
#include <string_view>

namespace Transliterate {

/// Spells Cyrillic, Greek and accented letters in plain Latin ones, so that a name can be searched
/// from any keyboard. Everything else passes unchanged.
std::string transliterate(std::string_view text);

} // namespace Transliterate
