#pragma once

#include "platform/base/ordered.h"

#include <optional>
#include <string>

/// A hero's look: one state for each of her groups, single or joined, that has been decorated.
struct HeroState {
    OrderedMap<std::string, std::string> taskGroupStates;

    std::optional<std::string> getGroupState(const std::string& groupId) const {
        const std::string* state = taskGroupStates.find(groupId);
        return state ? std::optional(*state) : std::nullopt;
    }
};
