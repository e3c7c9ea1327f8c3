#pragma once

#include "platform/base/task.h"

#include <string>
#include <string_view>

/// The sheet that an outside service slides over the game to ask the player something. It belongs
/// to the system, so it is not one of the game's pop-ups; but as a phone shows its own sheets in
/// the phone's language, the stand-ins give theirs in the player's.
namespace SystemSheet {

/// A stand-in's own text, in the player's language where the game has it.
std::string _(std::string_view text);

/// What the sheet shows, as it stands.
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
