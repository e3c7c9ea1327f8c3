#include "platform/render/atlas.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int MAX_SHARED_SIDE = 1016;
constexpr int64_t PIXEL_BUDGET = 64 << 20;
/// A scene that needs more than the budget by itself must not reload in every frame.
constexpr int MIN_FRAMES_BETWEEN_CLEARS = 3600;

int cellSide(int side) {
    return (side + 3 * Atlas::BORDER - 1) / Atlas::BORDER * Atlas::BORDER;
}

} // namespace

Picture::Picture(int width, int height, Source source)
    : width_(width), height_(height), source_(std::make_shared<Source>(std::move(source))) {}

const AtlasPlace& Picture::place() const {
    Atlas& atlas = Atlas::instance();
    if (placedInGeneration_ != atlas.generation()) {
        place_ = atlas.claim(width_, height_, source_);
        placedInGeneration_ = atlas.generation();
    }
    return place_;
}

Atlas& Atlas::instance() {
    static Atlas atlas;
    return atlas;
}

AtlasPlace Atlas::claim(int width, int height, std::shared_ptr<const Picture::Source> source) {
    claimedPixels_ += int64_t(width) * height;
    if (std::max(width, height) > MAX_SHARED_SIDE) {
        uploads_.push_back({++lastOwnTexture_, 0, 0, 0, width, height, std::move(source)});
        return {.texture = lastOwnTexture_, .left = 0, .top = 0, .right = 1, .bottom = 1};
    }
    const int cellWidth = cellSide(width);
    const int cellHeight = cellSide(height);
    Shelf& shelf = shelfFor(cellWidth, cellHeight);
    const int x = std::exchange(shelf.usedWidth, shelf.usedWidth + cellWidth);
    uploads_.push_back(
        {AtlasPlace::SHARED, shelf.page, x, shelf.y, cellWidth, cellHeight, std::move(source)});
    return {.page = uint8_t(shelf.page),
            .left = float(x + BORDER) / PAGE_SIZE,
            .top = float(shelf.y + BORDER) / PAGE_SIZE,
            .right = float(x + BORDER + width) / PAGE_SIZE,
            .bottom = float(shelf.y + BORDER + height) / PAGE_SIZE};
}

Atlas::Shelf& Atlas::shelfFor(int width, int height) {
    for (Shelf& shelf : shelves_) {
        const bool isSnug = shelf.height >= height && shelf.height <= height * 3 / 2;
        if (isSnug && shelf.usedWidth + width <= PAGE_SIZE) {
            return shelf;
        }
    }
    auto page = std::ranges::find_if(pageHeights_,
                                     [height](int used) { return used + height <= PAGE_SIZE; });
    if (page == pageHeights_.end()) {
        page = pageHeights_.insert(page, 0);
    }
    const int y = std::exchange(*page, *page + height);
    shelves_.push_back({int(page - pageHeights_.begin()), y, height});
    return shelves_.back();
}

void Atlas::beginFrame() {
    framesSinceClear_ = std::min(framesSinceClear_ + 1, MIN_FRAMES_BETWEEN_CLEARS);
    if (claimedPixels_ > PIXEL_BUDGET && framesSinceClear_ == MIN_FRAMES_BETWEEN_CLEARS) {
        clear();
    }
}

void Atlas::clear() {
    const uint32_t next = generation_ + 1;
    *this = {};
    generation_ = next;
}

std::vector<Atlas::Upload> Atlas::takeUploads() {
    return std::exchange(uploads_, {});
}
