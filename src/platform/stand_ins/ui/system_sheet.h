#pragma once

#include "platform/base/task.h"

#include <string>

/// The sheet that an outside service slides over the game to ask the player something. It belongs
/// to the system, so it is neither one of the game's pop-ups nor translated.
namespace SystemSheet {

struct Content {
    /// Who is asking.
    std::string service;
    std::string icon;
    std::string title;
    std::string detail;
    /// Owns up to being a stand-in.
    std::string note;
    std::string confirm;
    /// Empty where there is nothing to refuse.
    std::string cancel;
};

/// Ends once the sheet has gone, with whether the player confirmed.
Task<bool> show(Content content);

} // namespace SystemSheet
