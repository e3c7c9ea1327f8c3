#pragma once

#include "platform/base/task.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The files that ship with the game, found beside the executable from any current folder.
///
/// A name is a path under `assets/` (what the build made) or else under `content/`, such as
/// "layouts/board/board.xml". The extension ".json" may be left out: "translations/keys". A name
/// that is absolute or climbs with ".." names nothing. Safe on any thread.
namespace Resources {

/// The file or folder of that name, or nothing.
std::optional<std::string> path(std::string_view name);
bool exists(std::string_view name);
std::optional<std::string> readText(std::string_view name);
/// Reads on a worker thread.
Task<std::optional<std::string>> readTextAsync(std::string name);
/// The sorted names of the files in a folder and below it that end in `suffix`.
std::vector<std::string> list(std::string_view folder, std::string_view suffix = {});

/// The path of a file of the `config/` folder, whether it exists or not.
std::string configPath(std::string_view fileName);

} // namespace Resources
