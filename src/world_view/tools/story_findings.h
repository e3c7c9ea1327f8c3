#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

/// Collects what is wrong with the story, each finding behind the place where it was made. Copies
/// add to the same list.
class StoryFindings {
public:
    explicit StoryFindings(std::vector<std::string>& lines) : lines_(&lines) {}

    /// For something within this place: a file, a task in it, a step of that.
    StoryFindings at(const std::string& place) const;

    template <class... Args>
    void add(fmt::format_string<Args...> format, Args&&... args) const {
        lines_->push_back(place_ + fmt::format(format, std::forward<Args>(args)...));
    }
    /// The empty name stands for no picture, and passes.
    void checkSprite(const std::string& name) const;

private:
    std::vector<std::string>* lines_;
    std::string place_;
};
