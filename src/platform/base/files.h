#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Whole files by path. Nothing here throws, and what is created belongs to its owner alone.
namespace Files {

bool exists(const std::string& path);
bool isFolder(const std::string& path);
std::optional<std::string> read(const std::string& path);
/// Replaces the file in one step: a reader, or a crash, sees the old bytes or the new.
bool write(const std::string& path, std::string_view bytes);
bool append(const std::string& path, std::string_view bytes);
/// True when the file is gone afterwards.
bool remove(const std::string& path);
/// Creates the folder and any missing parents. True when it exists afterwards.
bool makeFolder(const std::string& path);

/// A path below the folder that holds "assets", "content" and "config": the program's own in a
/// build, or share/glamfold beside the bin/ of an installed program.
std::string besideProgram(std::string_view relativePath);

} // namespace Files
