#pragma once

#include <string>
#include <vector>

/// Finds what the story's files name but do not have, all of which the game would only skip with a
/// warning, at the moment when a player gets there (docs/story.md).
namespace StoryCheck {

/// Over the loaded world. Each finding is one line, which begins with its file.
std::vector<std::string> run();

} // namespace StoryCheck
