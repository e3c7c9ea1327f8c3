#include "platform/text/distance_field.h"

#include <algorithm>
#include <cmath>

namespace {

/// A piece of the shape's edge, in pixels of the field.
struct EdgePoint {
    float x, y;
};

/// From 0 to 1, and 0 beyond the bitmap.
float coverageAt(const Coverage& shape, int x, int y) {
    const bool isWithin = x >= 0 && y >= 0 && x < shape.width && y < shape.height;
    return isWithin ? float(shape.values[y * shape.width + x]) / 255 : 0;
}

/// Where the edge passes between the centres of two neighbours, as a share of the way, if it does.
/// Across a straight edge the two together cover just as much as lies on the inner side.
std::optional<float> crossing(float from, float to) {
    if ((from >= 0.5f) == (to >= 0.5f)) {
        return std::nullopt;
    }
    return from >= 0.5f ? from + to - 0.5f : 1.5f - from - to;
}

std::vector<EdgePoint> traceEdge(const Coverage& shape, int margin) {
    std::vector<EdgePoint> edge;
    for (int y = -1; y < shape.height; ++y) {
        for (int x = -1; x < shape.width; ++x) {
            const float here = coverageAt(shape, x, y);
            if (const auto share = crossing(here, coverageAt(shape, x + 1, y))) {
                edge.push_back({float(x + margin) + *share, float(y + margin)});
            }
            if (const auto share = crossing(here, coverageAt(shape, x, y + 1))) {
                edge.push_back({float(x + margin), float(y + margin) + *share});
            }
        }
    }
    return edge;
}

/// For each pixel, the square of the distance to the nearest point, but at most of `reach`.
std::vector<float> squaredDistances(const std::vector<EdgePoint>& edge, int width, int height,
                                    int reach) {
    std::vector<float> squares(size_t(width) * height, float(reach * reach));
    for (const EdgePoint point : edge) {
        const int left = std::max(int(point.x) - reach + 1, 0);
        const int right = std::min(int(point.x) + reach + 1, width);
        const int bottom = std::min(int(point.y) + reach + 1, height);
        for (int y = std::max(int(point.y) - reach + 1, 0); y < bottom; ++y) {
            const float dy = float(y) - point.y;
            float* row = &squares[size_t(y) * width];
            for (int x = left; x < right; ++x) {
                const float dx = float(x) - point.x;
                const float square = dx * dx + dy * dy;
                row[x] = square < row[x] ? square : row[x];
            }
        }
    }
    return squares;
}

} // namespace

Image makeDistanceField(const Coverage& shape, int spread) {
    Image field(shape.width + 2 * spread, shape.height + 2 * spread);
    const std::vector<float> squares =
        squaredDistances(traceEdge(shape, spread), field.width, field.height, spread);
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            const float distance = std::sqrt(squares[size_t(y) * field.width + x]);
            const bool isInside = coverageAt(shape, x - spread, y - spread) >= 0.5f;
            const float value = 0.5f + (isInside ? distance : -distance) / float(2 * spread);
            field.pixel(x, y)[3] = uint8_t(value * 255 + 0.5f);
        }
    }
    return field;
}
