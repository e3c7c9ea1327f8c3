#pragma once

#include <optional>
#include <string>

/// Finds, once, the folder in which encrypted records may be kept as files.
namespace PersistantPath {

/// Nothing when no candidate is writable.
const std::optional<std::string>& persistantFolder();
/// Whether names in that folder may contain '='.
bool isAllowedEqualSign();

} // namespace PersistantPath
