#include "world_view/task_popup/pin_rows.h"

#include <algorithm>
#include <cmath>

namespace {

/// The size of the pins in two rows, and how far the second row stands above the first, in pin
/// heights at that size.
constexpr float TWO_ROWS_SCALE = 0.72f;
constexpr float TWO_ROWS_LIFT = 0.68f;

/// Moves the xs apart, in their order, so that consecutive ones are at least `gap` apart and all
/// lie within [−reach, reach], each as near where it was as its neighbours let it. Returns how far
/// the one moved the most.
float spread(std::vector<float>& xs, float gap, float reach) {
    const std::vector<float> wanted = xs;
    float edge = -reach - gap;
    for (float& x : xs) {
        x = std::max(x, edge + gap);
        edge = x;
    }
    edge = reach + gap;
    for (auto x = xs.rbegin(); x != xs.rend(); ++x) {
        *x = std::min(*x, edge - gap);
        edge = *x;
    }
    float moved = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        moved = std::max(moved, std::abs(xs[i] - wanted[i]));
    }
    return moved;
}

} // namespace

PinRows placePins(std::span<const float> middles, Vec2 pinSize, float halfBar) {
    PinRows rows;
    if (middles.empty()) {
        return rows;
    }
    const auto count = static_cast<float>(middles.size());
    std::vector<float> xs(middles.begin(), middles.end());

    // One row at full size, when the pins fit side by side near their own stretches.
    if (count * pinSize.x <= 2 * halfBar &&
        spread(xs, pinSize.x, halfBar - pinSize.x / 2) <= pinSize.x / 2) {
        for (const float x : xs) {
            rows.places.push_back({x, 0});
        }
        return rows;
    }

    // Two rows. A pin's heads must clear both the pin beside it in the other row, which stands
    // `lift` higher, and the next one in its own row, two places on.
    const float lift = TWO_ROWS_LIFT * pinSize.y;
    const float head = pinSize.x;
    const float gap = std::max(std::sqrt(std::max(head * head - lift * lift, 0.0f)), head / 2);
    rows.scale = std::min(TWO_ROWS_SCALE, 2 * halfBar / ((count - 1) * gap + head));
    xs.assign(middles.begin(), middles.end());
    spread(xs, rows.scale * gap, halfBar - rows.scale * head / 2);
    for (size_t i = 0; i < xs.size(); ++i) {
        rows.places.push_back({xs[i], i % 2 == 0 ? 0 : rows.scale * lift});
    }
    return rows;
}
