#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

/// A software renderer shares out each frame among its threads, and wakes them all for every
/// frame however little it draws: a thread more than a frame needs costs CPU on every small one,
/// and too few leave a frame that covers the window late. A thread for every 170,000 pixels of the
/// window, at least four and at most the cores, draws the pop-ups' openings at 540 x 960 and at
/// 972 x 1728 in time (frames over 16.7 ms of a pop-up play at 972 x 1728: 700 on four threads,
/// 10 to 15 on ten, 8 to 22 on fifteen).
///
/// The renderer reads the count as it starts, so this is set before the first window or context
/// is made; a player's own setting stands.
inline void setSoftwareThreadsFor(int width, int height) {
    constexpr long PIXELS_A_THREAD = 170'000;
    constexpr unsigned FEWEST = 4;
    const long pixels = long(std::max(width, 0)) * long(std::max(height, 0));
    const auto wanted = unsigned((pixels + PIXELS_A_THREAD - 1) / PIXELS_A_THREAD);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned threads = std::min(cores, std::max(FEWEST, wanted));
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}
