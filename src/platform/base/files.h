#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Whole files, and where the program's own are.
namespace Files {

std::optional<std::string> read(const std::string& path);
/// Replaces the file in one step, readable by its owner only. Tells whether that worked.
bool write(const std::string& path, std::string_view contents);
/// Makes the folder and its parents if need be, and closes it to all but its owner.
bool makePrivateFolder(const std::string& path);

/// A path below the running program's folder, where the build puts "assets" and links to "content"
/// and "config".
std::string besideProgram(std::string_view relativePath);

} // namespace Files
