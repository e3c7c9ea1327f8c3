#pragma once

#include "core/text/translation.h"

namespace Translation {

/// The form of a text that suits `count`, which also fills its "{count}":
/// `Translation::plural("{count} hour", "{count} hours", hours)`. Each language has as many forms
/// as its rule asks, and a language without the text shows the English one.
std::string plural(std::string_view key, std::string_view pluralKey, long long count,
                   const std::vector<Placeholder>& placeholders = {});

} // namespace Translation
