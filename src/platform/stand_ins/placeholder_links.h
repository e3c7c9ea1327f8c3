#pragma once

#include <string>

/// Stands in for the pages that a link cannot reach from here: those of a phone's app store, and
/// those at the reserved ".example" addresses that the configuration ships with.
namespace PlaceholderLinks {

bool isPlaceholder(std::string_view url);
/// Slides up a sheet that says so.
void show(const std::string& url);

} // namespace PlaceholderLinks
