#include "platform/render/atlas_textures.h"

#include "platform/base/background.h"

#include <GLES3/gl3.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <climits>
#include <utility>

namespace {

/// A frame stops sending late pictures once it has sent this many pixels of them, and a large one
/// goes in bands over several frames: sending costs the main thread about 5 ms a million pixels on
/// software GL.
constexpr int LATE_PIXELS_PER_FRAME = 400'000;
/// Behind a cover only a loading bar moves, and the scene waits for its pictures to lift it.
constexpr int COVERED_LATE_PIXELS_PER_FRAME = 4 * LATE_PIXELS_PER_FRAME;
/// Decoded ahead of its turn, a picture waits in memory: about two frames' share is under way, so
/// that the workers decode the next frame's pictures while this one sends its own. A scene's
/// pictures are mostly small, and two at a time left the workers idle for most of each frame.
constexpr int64_t LATE_PIXELS_PREPARED_AHEAD = 2 * LATE_PIXELS_PER_FRAME;
constexpr int64_t COVERED_LATE_PIXELS_PREPARED_AHEAD = 2 * COVERED_LATE_PIXELS_PER_FRAME;
/// The pictures that a frame awaits that are decoded at once: one for each worker, and one that
/// waits to be sent.
constexpr size_t DUE_UNDER_WAY = 3;
/// A texture alone given back that a picture waiting to be sent has the size of waits this many
/// frames for it: what a plan that starts over claims at once, such as the loading screen. The
/// rest are deleted as they are given back.
constexpr int FRAMES_KEPT_SPARE = 2;

/// Small pictures are often shown smaller still, and the shared pages have mip levels for that. A
/// large one is drawn from the smallest of its sizes that is not enlarged, so it seldom shrinks by
/// half, and more levels would only add a third to the largest textures.
int levelsOf(int texture) {
    return texture == AtlasPlace::SHARED ? Atlas::MIP_LEVELS : 1;
}

GLuint makeArrayTexture(int width, int height, int pages, int levels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels, GL_RGBA8, width, height, pages);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                    levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

/// The picture within its cell, at each mip level.
std::vector<Image> prepareLevels(const Atlas::Upload& upload) {
    std::vector<Image> levels;
    Image picture = (*upload.source)();
    if (upload.texture == AtlasPlace::SHARED) {
        levels.push_back(picture.extended(Atlas::BORDER, upload.width, upload.height));
    } else if (picture.width != upload.width || picture.height != upload.height) {
        // Fitted to the texture: what failed to decode is left transparent.
        levels.push_back(picture.extended(0, upload.width, upload.height));
    } else {
        levels.push_back(std::move(picture));
    }
    while (int(levels.size()) < levelsOf(upload.texture)) {
        levels.push_back(levels.back().halved());
    }
    return levels;
}

/// Decoded pixels are freed on the main thread but were taken on the workers, and the allocator
/// keeps what each thread freed for that thread: given back now and then, it does not pile up.
void giveBackFreedMemory() {
#if defined(__GLIBC__)
    constexpr auto BETWEEN_TRIMS = std::chrono::seconds(2);
    static auto lastTrim = std::chrono::steady_clock::time_point();
    const auto now = std::chrono::steady_clock::now();
    if (now - lastTrim >= BETWEEN_TRIMS) {
        lastTrim = now;
        malloc_trim(0);
    }
#endif
}

/// Only a texture alone, with a single level and no border, can be sent a band at a time as it is
/// read.
std::shared_ptr<PictureRows> rowsOf(const Atlas::Upload& upload) {
    if (upload.texture == AtlasPlace::SHARED || !upload.rows || !*upload.rows) {
        return nullptr;
    }
    std::shared_ptr<PictureRows> rows = (*upload.rows)();
    if (!rows || rows->width() != upload.width || rows->height() != upload.height) {
        return nullptr;
    }
    return rows;
}

/// A frame's share of a texture alone, in whole rows of the smallest level.
int bandRowsOf(const Atlas::Upload& upload) {
    constexpr int ROW_STEP = 1 << (Atlas::MIP_LEVELS - 1);
    return std::max(LATE_PIXELS_PER_FRAME / std::max(upload.width, 1) / ROW_STEP, 1) * ROW_STEP;
}

/// The band of rows from `first`, read on a worker: what the reader cannot read stays transparent,
/// as a picture that failed to decode does. The worker holds on to the reader, which goes on to
/// the next band only once this one has been taken.
std::future<std::vector<uint8_t>> readBandOnWorker(const Atlas::Upload& upload,
                                                   std::shared_ptr<PictureRows> rows, int first) {
    const int count = std::min(bandRowsOf(upload), upload.height - first);
    const auto work = std::make_shared<std::packaged_task<std::vector<uint8_t>()>>(
        [rows = std::move(rows), count] {
            std::vector<uint8_t> band(size_t(count) * size_t(rows->width()) * Image::CHANNELS);
            if (!rows->read(count, band.data())) {
                std::ranges::fill(band, 0);
            }
            return band;
        });
    std::future<std::vector<uint8_t>> band = work->get_future();
    BackgroundJob::run([work] { (*work)(); }, [] {});
    return band;
}

std::future<std::vector<Image>> prepareOnWorker(const Atlas::Upload& upload) {
    const auto work = std::make_shared<std::packaged_task<std::vector<Image>()>>(
        [upload] { return prepareLevels(upload); });
    std::future<std::vector<Image>> levels = work->get_future();
    BackgroundJob::run([work] { (*work)(); }, [] {});
    return levels;
}

} // namespace

size_t AtlasTextures::storageBytes(int width, int height, int pages, int levels) {
    constexpr int TILE = 64;
    size_t bytes = 0;
    for (int level = 0; level < levels; ++level) {
        const auto rounded = [&](int side) {
            return size_t((std::max(side >> level, 1) + TILE - 1) / TILE * TILE);
        };
        bytes += rounded(width) * rounded(height) * Image::CHANNELS;
    }
    return bytes * size_t(pages);
}

AtlasTextures::~AtlasTextures() {
    glDeleteTextures(GLsizei(textures_.size()), textures_.data());
    glDeleteTextures(GLsizei(pages_.size()), pages_.data());
    for (const Spare& spare : spares_) {
        glDeleteTextures(1, &spare.name);
    }
    for (const auto& [number, drawn] : drawn_) {
        glDeleteTextures(1, &drawn.name);
    }
}

void AtlasTextures::catchUp(Atlas& atlas) {
    ++frame_;
    bool hasDeleted = dropOldSpares();
    if (std::exchange(generation_, atlas.generation()) != atlas.generation()) {
        startOver();
        hasDeleted = keepPages(atlas.pagesHeld()) || hasDeleted;
    }
    for (const int texture : atlas.takeReleases()) {
        if (texture < int(textures_.size())) {
            keepSpare(texture);
        }
    }
    beginPages(atlas.pagesBegun());
    std::vector<Atlas::Upload> due;
    for (Atlas::Upload& upload : atlas.takeUploads()) {
        if (upload.mayBeLate) {
            // Even if given back already: late pictures arrive in the order of their claims.
            late_.push_back({upload, {}});
        } else if (atlas.isGivenBack(upload.texture)) {
            // Claimed and given back again while the frames went undrawn.
        } else {
            due.push_back(std::move(upload));
        }
    }
    hasDeleted = dropUnwantedSpares(atlas, due) || hasDeleted;
    if (hasDeleted) {
        // Software GL frees a deleted texture's memory only at a flush, which the present of a
        // window with no screen, such as one drawn off screen, never does: the large pictures
        // that a pop-up or a scene gave back stayed beside those that came next, 40 MB of them
        // on a large screen, until something else flushed.
        glFlush();
    }
    sendDue(due);
    if (!due.empty()) {
        giveBackFreedMemory();
    }
    prepareAhead(atlas);
    const int share = atlas.isCovered() ? COVERED_LATE_PIXELS_PER_FRAME : LATE_PIXELS_PER_FRAME;
    for (int pixels = 0; pixels < share && isNextLateReady(atlas);) {
        pixels += sendNextLate(atlas, share - pixels);
        prepareAhead(atlas);
    }
}

void AtlasTextures::sendDue(const std::vector<Atlas::Upload>& due) {
    // The workers decode what this frame is the first to show side by side while the main thread
    // sends it in order. Only a few are under way at once: were they all, then while one decoded
    // slowly, or the main thread fell behind, the rest would wait decoded in memory together (a
    // new player's first screen awaits 42 pictures of 4.6 million pixels in all).
    std::deque<std::future<std::vector<Image>>> underWay;
    size_t started = 0;
    for (const Atlas::Upload& upload : due) {
        while (started < due.size() && underWay.size() < DUE_UNDER_WAY) {
            underWay.push_back(prepareOnWorker(due[started++]));
        }
        send(upload, underWay.front().get());
        underWay.pop_front();
    }
}

void AtlasTextures::awaitLate(Atlas& atlas, uint32_t lateNumber) {
    while (!late_.empty() && !atlas.hasArrived(lateNumber)) {
        sendNextLate(atlas, INT_MAX);
    }
}

void AtlasTextures::bind(int texture, int page) const {
    glBindTexture(GL_TEXTURE_2D_ARRAY, nameOf(texture, page));
}

unsigned AtlasTextures::nameOf(int texture, int page) const {
    if (texture == AtlasPlace::SHARED) {
        return page < int(pages_.size()) ? pages_[page] : 0;
    }
    return texture < AtlasPlace::SHARED ? drawnTexture(texture) : textures_[texture];
}

size_t AtlasTextures::bytesOf(int texture, int page) const {
    if (texture == AtlasPlace::SHARED) {
        return nameOf(texture, page) != 0
                   ? storageBytes(Atlas::PAGE_SIZE, Atlas::PAGE_SIZE, 1, levelsOf(texture))
                   : 0;
    }
    if (texture < AtlasPlace::SHARED) {
        const auto found = drawn_.find(texture);
        return found == drawn_.end() ? 0 : found->second.bytes;
    }
    return texture < int(bytes_.size()) ? bytes_[texture] : 0;
}

int AtlasTextures::makeDrawn(int width, int height) {
    // Never given twice in a process: so a canvas that shows a new drawing differs from one that
    // showed an old, and a drawing that outlives its renderer deletes nothing of the next one's.
    static int lastDrawn = AtlasPlace::SHARED;
    drawn_[--lastDrawn] = {.name = makeArrayTexture(width, height, 1, 1),
                           .bytes = storageBytes(width, height, 1, 1)};
    return lastDrawn;
}

unsigned AtlasTextures::drawnTexture(int texture) const {
    const auto found = drawn_.find(texture);
    return found == drawn_.end() ? 0 : found->second.name;
}

void AtlasTextures::deleteDrawn(int texture) {
    const auto found = drawn_.find(texture);
    if (found != drawn_.end()) {
        glDeleteTextures(1, &found->second.name);
        drawn_.erase(found);
    }
}

void AtlasTextures::startOver() {
    late_.clear();
    // The pictures' own textures are kept a while for pictures of their size.
    for (int texture = AtlasPlace::SHARED + 1; texture < int(textures_.size()); ++texture) {
        keepSpare(texture);
    }
    textures_.assign(1, 0);
    bytes_.assign(1, 0);
    sides_.assign(1, {0, 0});
}

void AtlasTextures::keepSpare(int texture) {
    if (textures_[texture] != 0) {
        const auto [width, height] = sides_[texture];
        spares_.push_back({textures_[texture], width, height, frame_ + FRAMES_KEPT_SPARE});
    }
    textures_[texture] = 0;
}

unsigned AtlasTextures::takeSpare(int width, int height) {
    const auto found = std::ranges::find_if(spares_, [&](const Spare& spare) {
        return spare.width == width && spare.height == height;
    });
    if (found == spares_.end()) {
        return 0;
    }
    const unsigned name = found->name;
    spares_.erase(found);
    return name;
}

bool AtlasTextures::dropUnwantedSpares(const Atlas& atlas, const std::vector<Atlas::Upload>& due) {
    // The sizes of the textures alone still to be made, each of which may take one spare.
    std::vector<std::array<int, 2>> wanted;
    const auto isToBeMade = [&](const Atlas::Upload& upload) {
        return upload.texture != AtlasPlace::SHARED && !atlas.isGivenBack(upload.texture) &&
               (upload.texture >= int(textures_.size()) || textures_[upload.texture] == 0);
    };
    for (const Atlas::Upload& upload : due) {
        if (isToBeMade(upload)) {
            wanted.push_back({upload.width, upload.height});
        }
    }
    for (const LateUpload& late : late_) {
        if (late.rowsSent == 0 && isToBeMade(late.upload)) {
            wanted.push_back({late.upload.width, late.upload.height});
        }
    }
    const size_t before = spares_.size();
    std::erase_if(spares_, [&](const Spare& spare) {
        const auto taker = std::ranges::find(wanted, std::array{spare.width, spare.height});
        if (taker != wanted.end()) {
            wanted.erase(taker);
            return false;
        }
        glDeleteTextures(1, &spare.name);
        return true;
    });
    return spares_.size() != before;
}

size_t AtlasTextures::spareBytes() const {
    size_t bytes = 0;
    for (const Spare& spare : spares_) {
        bytes += storageBytes(spare.width, spare.height, 1, 1);
    }
    return bytes;
}

bool AtlasTextures::dropOldSpares() {
    const size_t before = spares_.size();
    std::erase_if(spares_, [this](const Spare& spare) {
        if (spare.keptUntil >= frame_) {
            return false;
        }
        glDeleteTextures(1, &spare.name);
        return true;
    });
    return spares_.size() != before;
}

void AtlasTextures::beginPages(int pages) {
    while (int(pages_.size()) < pages) {
        pages_.push_back(0);
    }
    for (unsigned& page : pages_) {
        if (page == 0) {
            page = makeArrayTexture(Atlas::PAGE_SIZE, Atlas::PAGE_SIZE, 1,
                                    levelsOf(AtlasPlace::SHARED));
        }
    }
}

bool AtlasTextures::keepPages(int pages) {
    // The new plan writes each cell whole, border and levels, before any quad shows it, so what
    // the old one left on a page kept is never seen: written over, the page needs no new storage,
    // which a software renderer would fill with zeros, nor a copy of the old lying beside it.
    if (int(pages_.size()) <= pages) {
        return false;
    }
    glDeleteTextures(GLsizei(pages_.size()) - pages, pages_.data() + pages);
    pages_.resize(pages);
    return true;
}

void AtlasTextures::prepareAhead(const Atlas& atlas) {
    const int64_t ahead =
        atlas.isCovered() ? COVERED_LATE_PIXELS_PREPARED_AHEAD : LATE_PIXELS_PREPARED_AHEAD;
    int64_t pixels = 0;
    // A picture read a band at a time has its first band read ahead only as the one being sent or
    // the next: that band would otherwise wait in memory for its turn, as a whole picture does.
    bool isBandReadAhead = false;
    // The next one is under way whatever its size.
    for (auto late = late_.begin(); late != late_.end() && pixels < ahead; ++late) {
        if (atlas.isGivenBack(late->upload.texture)) {
            continue;
        }
        pixels += int64_t(late->upload.width) * late->upload.height;
        const bool isFront = late == late_.begin();
        if (late->levels.valid() || late->band.valid() || late->rowsSent > 0) {
            isBandReadAhead = isBandReadAhead || (late->band.valid() && !isFront);
            continue;
        }
        if (!late->rows) {
            late->rows = rowsOf(late->upload);
        }
        if (!late->rows) {
            late->levels = prepareOnWorker(late->upload);
        } else if (isFront || !isBandReadAhead) {
            late->band = readBandOnWorker(late->upload, late->rows, 0);
            isBandReadAhead = !isFront;
        }
    }
}

bool AtlasTextures::isNextLateReady(const Atlas& atlas) const {
    if (late_.empty()) {
        return false;
    }
    const LateUpload& next = late_.front();
    if (atlas.isGivenBack(next.upload.texture)) {
        return true;
    }
    if (next.rows) {
        return next.band.valid() &&
               next.band.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    return next.rowsSent > 0 ||
           (next.levels.valid() &&
            next.levels.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

int AtlasTextures::sendNextLate(Atlas& atlas, int pixels) {
    LateUpload& next = late_.front();
    const Atlas::Upload& upload = next.upload;
    if (atlas.isGivenBack(upload.texture)) {
        late_.pop_front();
        atlas.noteLateArrival();
        return 0;
    }
    if (next.rows) {
        return sendNextBand(atlas, pixels);
    }
    if (next.rowsSent == 0) {
        next.ready = next.levels.valid() ? next.levels.get() : prepareLevels(upload);
    }
    // Whole rows of the smallest level, so that each band covers whole rows of every level.
    constexpr int ROW_STEP = 1 << (Atlas::MIP_LEVELS - 1);
    const int band = std::max(pixels / std::max(upload.width, 1) / ROW_STEP, 1) * ROW_STEP;
    const int first = next.rowsSent;
    const int last = std::min(first + band, upload.height);
    sendRows(upload, next.ready, first, last);
    next.rowsSent = last;
    const int sent = (last - first) * upload.width;
    if (last == upload.height) {
        late_.pop_front();
        atlas.noteLateArrival();
    }
    return sent;
}

int AtlasTextures::sendNextBand(Atlas& atlas, int pixels) {
    LateUpload& next = late_.front();
    const Atlas::Upload& upload = next.upload;
    const int first = next.rowsSent;
    const int last = std::min(first + bandRowsOf(upload), upload.height);
    const int sent = (last - first) * upload.width;
    const int share = atlas.isCovered() ? COVERED_LATE_PIXELS_PER_FRAME : LATE_PIXELS_PER_FRAME;
    if (sent > pixels && pixels < share) {
        // Not within what is left of this frame's share: the next frame begins with it.
        return pixels;
    }
    if (!next.band.valid()) {
        // Awaited before its turn came to be read ahead.
        next.band = readBandOnWorker(upload, next.rows, first);
    }
    const std::vector<uint8_t> band = next.band.get();
    sendBand(upload, first, last, band.data());
    next.rowsSent = last;
    if (last == upload.height) {
        late_.pop_front();
        atlas.noteLateArrival();
    } else {
        next.band = readBandOnWorker(upload, next.rows, last);
    }
    return sent;
}

void AtlasTextures::send(const Atlas::Upload& upload, const std::vector<Image>& levels) {
    sendRows(upload, levels, 0, upload.height);
}

void AtlasTextures::bindForRows(const Atlas::Upload& upload, int first) {
    if (upload.texture == AtlasPlace::SHARED) {
        bind(upload.texture, upload.page);
        return;
    }
    if (first == 0) {
        textures_.resize(std::max<size_t>(textures_.size(), upload.texture + 1));
        bytes_.resize(textures_.size());
        sides_.resize(textures_.size());
        const unsigned spare = takeSpare(upload.width, upload.height);
        textures_[upload.texture] =
            spare ? spare
                  : makeArrayTexture(upload.width, upload.height, 1, levelsOf(upload.texture));
        sides_[upload.texture] = {upload.width, upload.height};
        bytes_[upload.texture] =
            storageBytes(upload.width, upload.height, 1, levelsOf(upload.texture));
    }
    bind(upload.texture);
}

void AtlasTextures::sendRows(const Atlas::Upload& upload, const std::vector<Image>& levels,
                             int first, int last) {
    bindForRows(upload, first);
    for (int level = 0; level < int(levels.size()); ++level) {
        const Image& image = levels[level];
        const int top = first >> level;
        const int bottom = last == upload.height ? image.height : last >> level;
        if (bottom > top) {
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, upload.x >> level,
                            (upload.y >> level) + top, 0, image.width, bottom - top, 1, GL_RGBA,
                            GL_UNSIGNED_BYTE, image.pixel(0, top));
        }
    }
}

void AtlasTextures::sendBand(const Atlas::Upload& upload, int first, int last,
                             const uint8_t* pixels) {
    bindForRows(upload, first);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, first, 0, upload.width, last - first, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
}
