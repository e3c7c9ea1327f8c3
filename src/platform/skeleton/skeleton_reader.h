#pragma once

#include <string>
#include <string_view>

class SkeletonData;

/// Where skeletons are kept.
namespace SkeletonFiles {

inline constexpr std::string_view EXTENSION = ".skel";

std::string resourceOf(std::string_view name);
/// Throws when there is no such skeleton.
std::string read(std::string_view name);

} // namespace SkeletonFiles

/// Fills `data`, which has its name, from the format of docs/skeletons.md. A fault throws an error
/// that names the file and the line.
void readSkeleton(std::string_view source, SkeletonData& data);
