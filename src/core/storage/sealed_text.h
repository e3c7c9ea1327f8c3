#pragma once

#include <string>
#include <string_view>

/// A JSON object's text that ends with a digest of the rest, so that an entry damaged on the disk
/// is told from a sound one even where the damage leaves readable JSON behind.
namespace SealedText {

/// The object's text with a last member "check" that holds the digest of the text without it.
std::string seal(std::string_view objectText);

enum class State {
    Sound,
    /// No check at its end, as texts written before the check have none.
    Unsealed,
    Damaged,
};
State stateOf(std::string_view text);

} // namespace SealedText
