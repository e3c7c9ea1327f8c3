#include "platform/render/atlas.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr int MAX_SHARED_SIDE = 528;
constexpr int MAX_SHARED_PIXELS = 320 * 320;
/// The budget of the pictures with textures of their own grows with the screen, as the pages do.
constexpr int64_t MOST_PIXELS_ALONE_PER_PAGE = 2 << 20;
/// A scene's pictures take a page or two; what earlier scenes left on the pages beyond these is
/// dropped as the next scene loads, which claims again what it shows.
constexpr int PAGES_KEPT_BETWEEN_SCENES = 3;
/// Above this, a texture alone whose picture has not been drawn for a while is given back. The same
/// at every size: on a larger screen the pictures are larger, and fewer of them are kept unseen.
constexpr int64_t KEPT_PIXELS_ALONE = 8 << 20;
/// A camera that leans in on a room full of decor would have every wall and piece swap its
/// three-quarter picture for the whole, and hold both while it does: on a large screen that is most
/// of the memory that the room takes. Past this, what is shown already is drawn a little enlarged
/// for the few seconds that the camera leans in. The same at every size, as the pictures kept
/// unseen: a small screen's pictures are smaller, and rarely reach it.
constexpr int64_t ENLARGING_PIXELS_ALONE = 8 << 20;
/// Long enough that what blinks, or is hidden for a moment, is not decoded anew.
constexpr int FRAMES_UNSEEN_BEFORE_RELEASE = 120;
constexpr int FRAMES_OF_LATENESS = 60;
/// A scene that needs more than the budget by itself must not reload in every frame.
constexpr int MIN_FRAMES_BETWEEN_CLEARS = 3600;

int cellSide(int side) {
    return (side + 3 * Atlas::BORDER - 1) / Atlas::BORDER * Atlas::BORDER;
}

bool isSmallEnoughToShare(int cellWidth, int cellHeight) {
    return std::max(cellWidth, cellHeight) <= MAX_SHARED_SIDE &&
           cellWidth * cellHeight <= MAX_SHARED_PIXELS;
}

/// A large screen shows sprites by larger pictures than a small one, and may need more pages. Only
/// the pages begun are in memory, each whole from when it is begun.
int pagesFor(Vec2 screen) {
    constexpr float TALLEST_SMALL_SCREEN = 1440;
    return screen.y <= TALLEST_SMALL_SCREEN ? 8 : Atlas::MOST_PAGES;
}

} // namespace

Picture::Picture(int width, int height, Source source, RowSource rows)
    : width_(width), height_(height), source_(std::make_shared<Source>(std::move(source))),
      rows_(rows ? std::make_shared<RowSource>(std::move(rows)) : nullptr) {}

Picture::Picture(int width, int height, std::shared_ptr<const AtlasPlace> place)
    : width_(width), height_(height), drawnPlace_(std::move(place)) {}

const AtlasPlace& Picture::place(bool mayBeLate) const {
    if (drawnPlace_) {
        return *drawnPlace_;
    }
    Atlas& atlas = Atlas::instance();
    if (placedInGeneration_ != atlas.generation() || !atlas.keeps(place_)) {
        // Shown under the plan before, just now started over, it is likely on the screen still,
        // or coming back to it, as what a loading screen fades in over is: were it let be late, it
        // would be seen to go missing until it arrived.
        const bool isAwaited = placedInGeneration_ != 0 &&
                               placedInGeneration_ + 1 == atlas.generation() &&
                               atlas.hasJustStartedOver();
        place_ = atlas.claim(width_, height_, source_, mayBeLate, rows_, isAwaited);
        placedInGeneration_ = atlas.generation();
    }
    return place_;
}

void Picture::letGo() const {
    if (!drawnPlace_ && placedInGeneration_ == Atlas::instance().generation()) {
        Atlas::instance().letGo(place_);
    }
}

bool Picture::isHeld() const {
    const Atlas& atlas = Atlas::instance();
    return drawnPlace_ ||
           (placedInGeneration_ == atlas.generation() && !atlas.isGivenBack(place_.texture));
}

Atlas& Atlas::instance() {
    static Atlas atlas;
    return atlas;
}

AtlasPlace Atlas::claim(int width, int height, std::shared_ptr<const Picture::Source> source,
                        bool mayBeLate, std::shared_ptr<const Picture::RowSource> rows,
                        bool isAwaited) {
    Upload& upload = uploads_.emplace_back(findRoom(width, height));
    upload.source = std::move(source);
    upload.rows = std::move(rows);
    upload.mayBeLate = mayBeLate || (framesOfLateness_ > 0 && !isAwaited);

    if (upload.mayBeLate) {
        lastLateClaimFrame_ = frame_;
    }
    const bool isShared = upload.texture == AtlasPlace::SHARED;
    const auto textureWidth = float(isShared ? PAGE_SIZE : upload.width);
    const auto textureHeight = float(isShared ? PAGE_SIZE : upload.height);
    const int border = isShared ? BORDER : 0;
    return {.texture = upload.texture,
            .page = uint8_t(upload.page),
            .left = float(upload.x + border) / textureWidth,
            .top = float(upload.y + border) / textureHeight,
            .right = float(upload.x + border + width) / textureWidth,
            .bottom = float(upload.y + border + height) / textureHeight,
            .lateNumber = upload.mayBeLate ? ++lateClaims_ : 0};
}

Atlas::Upload Atlas::findRoom(int width, int height) {
    const int cellWidth = cellSide(width);
    const int cellHeight = cellSide(height);
    const bool isSmall = isSmallEnoughToShare(cellWidth, cellHeight);
    const std::optional<Spot> spot = isSmall ? spotFor(cellWidth, cellHeight) : std::nullopt;
    if (!spot) {
        // A texture alone needs no border: its single level is clamped at the edges.
        pixelsAlone_ += width * height;
        hasOverflowed_ = hasOverflowed_ || isSmall;
        alone_.push_back({.pixels = int64_t(width) * height, .lastSeenFrame = frame_});
        return {++lastOwnTexture_, 0, 0, 0, width, height};
    }
    return {AtlasPlace::SHARED, spot->page, spot->x, spot->y, cellWidth, cellHeight};
}

// The lowest spot on the first page that has room: a page fills from its first rows, and the next
// page is begun only once the one before is full, for a page is resident whole, with its mip
// levels, from when it is begun.
std::optional<Atlas::Spot> Atlas::spotFor(int width, int height) {
    for (int page = 0; page < pageCount(); ++page) {
        std::vector<Span>& spans = skylines_[page];
        auto best = spans.end();
        int bestY = PAGE_SIZE;
        for (auto first = spans.begin(); first != spans.end() && first->x + width <= PAGE_SIZE;
             ++first) {
            int y = 0;
            for (auto span = first; span != spans.end() && span->x < first->x + width; ++span) {
                y = std::max(y, span->y);
            }
            if (y + height <= PAGE_SIZE && y < bestY) {
                best = first;
                bestY = y;
            }
        }
        if (best == spans.end()) {
            continue;
        }
        // The new span covers those below it, and cuts into the last that it reaches.
        const int x = best->x;
        auto covered = best;
        while (covered != spans.end() && covered->x + covered->width <= x + width) {
            ++covered;
        }
        if (covered != spans.end() && covered->x < x + width) {
            covered->width -= x + width - covered->x;
            covered->x = x + width;
        }
        auto raised = spans.insert(spans.erase(best, covered), {x, width, bestY + height});
        if (raised != spans.begin() && std::prev(raised)->y == raised->y) {
            std::prev(raised)->width += raised->width;
            raised = std::prev(spans.erase(raised));
        }
        if (std::next(raised) != spans.end() && std::next(raised)->y == raised->y) {
            raised->width += std::next(raised)->width;
            spans.erase(std::next(raised));
        }
        pagesBegun_ = std::max(pagesBegun_, page + 1);
        return Spot{page, x, bestY};
    }
    return std::nullopt;
}

int Atlas::pagesHeld() const {
    return std::max(pagesBegun_, pagesExpected_);
}

bool Atlas::keeps(const AtlasPlace& place) {
    if (place.texture == AtlasPlace::SHARED) {
        return true;
    }
    Alone& alone = alone_[place.texture - 1];
    alone.lastSeenFrame = frame_;
    return alone.isKept;
}

void Atlas::letGo(const AtlasPlace& place) {
    if (place.texture != AtlasPlace::SHARED) {
        lettingGo_.push_back(place.texture);
    }
}

bool Atlas::isGivenBack(int texture) const {
    return texture != AtlasPlace::SHARED &&
           (texture > int(alone_.size()) || !alone_[texture - 1].isKept);
}

bool Atlas::sharesPages(int width, int height) {
    return isSmallEnoughToShare(cellSide(width), cellSide(height));
}

bool Atlas::hasRoomToEnlarge(int width, int height) const {
    return isSmallEnoughToShare(cellSide(width), cellSide(height)) ||
           pixelsAlone_ + int64_t(width) * height <= ENLARGING_PIXELS_ALONE;
}

void Atlas::beginFrame(Vec2 pixelSize) {
    ++frame_;
    for (const int texture : std::exchange(lettingGo_, {})) {
        release(texture);
    }
    if (frame_ == tidiesAgainAtFrame_) {
        releaseUnseen(1, 0);
    }
    framesOfLateness_ = std::max(framesOfLateness_ - 1, 0);
    framesSinceClear_ = std::min(framesSinceClear_ + 1, MIN_FRAMES_BETWEEN_CLEARS);
    if (pagesFor(pixelSize) > pageCount()) {
        skylines_.resize(pagesFor(pixelSize));
        clear();
    } else if (pixelsAlone_ > pageCount() * MOST_PIXELS_ALONE_PER_PAGE &&
               framesSinceClear_ == MIN_FRAMES_BETWEEN_CLEARS) {
        clear();
    } else {
        releaseUnseen(FRAMES_UNSEEN_BEFORE_RELEASE, KEPT_PIXELS_ALONE);
    }
}

void Atlas::releaseUnseen(int framesUnseen, int64_t kept) {
    if (pixelsAlone_ <= kept) {
        return;
    }
    std::vector<int> unseen;
    for (int i = 0; i < int(alone_.size()); ++i) {
        if (alone_[i].isKept && frame_ - alone_[i].lastSeenFrame > framesUnseen) {
            unseen.push_back(i);
        }
    }
    std::ranges::sort(unseen, {}, [this](int i) { return alone_[i].lastSeenFrame; });
    for (auto i = unseen.begin(); i != unseen.end() && pixelsAlone_ > kept; ++i) {
        release(*i + 1);
    }
}

void Atlas::release(int texture) {
    Alone& alone = alone_[texture - 1];
    if (std::exchange(alone.isKept, false)) {
        pixelsAlone_ -= alone.pixels;
        releases_.push_back(texture);
    }
}

void Atlas::tidy() {
    if (hasOverflowed_ || pagesBegun_ > PAGES_KEPT_BETWEEN_SCENES) {
        clear();
        return;
    }
    // The shared pages stay, so that what still shows needs sending no more. The textures alone
    // that nothing shows go: were they kept, the old scene's largest pictures would lie in memory
    // beside the loading screen's, which comes late. What comes back is unpacked, not decoded
    // (`KeptPictures`).
    releaseUnseen(0, 0);
    // A scene closed at once, as a reload closes the board, was drawn in the last frame, so it
    // counted as shown: it goes once a frame has been drawn without it.
    tidiesAgainAtFrame_ = frame_ + 2;
}

void Atlas::allowLateness(bool isCovered) {
    framesOfLateness_ = FRAMES_OF_LATENESS;
    // A cover asks again in each frame that it stands; whatever is watched in the same frame wins.
    (isCovered ? coveredFrame_ : uncoveredFrame_) = frame_ + 1;
}

void Atlas::endLateness() {
    framesOfLateness_ = 0;
}

void Atlas::clear() {
    const uint32_t next = generation_ + 1;
    const int pages = pageCount();
    const int expected = std::min(pagesBegun_, PAGES_KEPT_BETWEEN_SCENES);
    *this = {};
    skylines_.assign(pages, {{.x = 0, .width = PAGE_SIZE, .y = 0}});
    generation_ = next;
    pagesExpected_ = expected;
}

bool Atlas::hasJustStartedOver() const {
    return framesSinceClear_ < FRAMES_OF_LATENESS;
}

std::vector<Atlas::Upload> Atlas::takeUploads() {
    return std::exchange(uploads_, {});
}

std::vector<int> Atlas::takeReleases() {
    return std::exchange(releases_, {});
}
