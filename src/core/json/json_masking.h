#pragma once

#include "core/json/json.h"

#include <span>
#include <string_view>

/// Writes "***" over the value of every member named in `secretKeys`, at any depth, and over the
/// "value" of a {"key": name, "value": ...} pair of such a name, so that a log or a journal can
/// show the rest. It changes `value` itself: clone what others still hold.
void maskSecrets(const JSONType& value, std::span<const std::string_view> secretKeys);
