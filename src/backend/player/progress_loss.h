#pragma once

#include <cstdint>

/// What the game's own server lost of the progress when it found its file damaged or missing, kept
/// for telling the player once.
struct ProgressLoss {
    enum class Kind {
        None,
        /// The progress went back to the copy that the server had made.
        BackToCopy,
        /// There was no sound copy: the game starts anew.
        AllOfIt,
    };

    static void report(const ProgressLoss& loss);
    /// The report, the first time; none after that.
    static ProgressLoss take();
    /// The report, leaving it to be taken.
    static ProgressLoss peek();

    Kind kind = Kind::None;
    /// How long before the start the copy was made.
    std::int64_t copyAgeMs = 0;
    /// Whether the damaged file is kept aside; none is when the file was missing.
    bool isDamagedFileKept = false;
};
