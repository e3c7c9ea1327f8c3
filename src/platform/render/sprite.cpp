#include "platform/render/sprite.h"

#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/device/resources.h"
#include "platform/render/atlas.h"
#include "platform/render/decoded_rows.h"
#include "platform/render/kept_pictures.h"

#include <fmt/core.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace {

/// A sprite's line of the baker's index, and the sprite once somebody asked for it.
struct IndexEntry {
    std::string figures;
    Ref<Sprite> sprite;
};
using Index = std::map<std::string, IndexEntry, std::less<>>;

Index readIndex() {
    Index index;
    const std::string text = Resources::readText("sprites.index").value_or("");
    for (size_t start = 0, end; (end = text.find('\n', start)) != text.npos; start = end + 1) {
        const size_t tab = text.find('\t', start);
        if (tab < end) {
            index[text.substr(start, tab - start)].figures = text.substr(tab + 1, end - tab - 1);
        }
    }
    return index;
}

Index& spriteIndex() {
    static Index& index = *new Index(readIndex());
    return index;
}

/// By file. Decoding happens on the workers too.
struct DecodeTally {
    std::mutex mutex;
    std::unordered_map<std::string, int> counts;
    int64_t total = 0;
};

DecodeTally& decodeTally() {
    static DecodeTally& tally = *new DecodeTally;
    return tally;
}

void countDecode(const std::string& file) {
    DecodeTally& tally = decodeTally();
    const std::lock_guard lock(tally.mutex);
    ++tally.counts[file];
    ++tally.total;
}

/// Counts the decode, and says so of a file that cannot be read.
template <typename Decoded, typename Decode>
Decoded decodeFile(const std::string& name, const std::string& file, const Decode& decode) {
    countDecode(file);
    std::optional<std::string> bytes = Resources::readText("sprites/" + file);
    Decoded decoded = bytes ? decode(std::move(*bytes)) : Decoded();
    if (!decoded) {
        Log::error("[Sprites] Cannot read the picture of \"{}\"", name);
    }
    return decoded;
}

Image decodeWhole(const std::string& name, const std::string& file) {
    return decodeFile<std::optional<Image>>(
               name, file, [](const std::string& bytes) { return Image::decode(bytes); })
        .value_or(Image());
}

/// Read as the rows are asked for.
std::unique_ptr<PictureRows> decodeInRows(const std::string& name, const std::string& file) {
    return decodeFile<std::unique_ptr<PictureRows>>(name, file, decodeRows);
}

/// A file is decoded once in a process: when the atlas asks again, its pixels are unpacked.
Image readPixels(const std::string& name, const char* extension) {
    const std::string file = name + extension;
    return KeptPictures::instance().get(file, [&] { return decodeWhole(name, file); });
}

/// The file's picture shrunk to that share of its size, rounded up, a band at a time as it is read.
Picture shrunk(const std::string& name, int width, int height, int numerator, int denominator) {
    const int reducedWidth = (width * numerator + denominator - 1) / denominator;
    const int reducedHeight = (height * numerator + denominator - 1) / denominator;
    return Picture(
        reducedWidth, reducedHeight,
        [=] {
            const std::string file = name + ".png";
            return KeptPictures::instance().getShrunk(
                file, [&] { return decodeInRows(name, file); }, reducedWidth, reducedHeight);
        },
        [=] {
            return KeptPictures::instance().shrunkRows(name + ".png", reducedWidth, reducedHeight);
        });
}

Ref<Sprite> makeSprite(const std::string& name, const std::string& figures) {
    constexpr int FIGURES_OF_A_SHEET_PART = 10;
    int width = 1;
    int height = 1;
    Vec2 size;
    SliceBorders borders;
    Vec2 place;
    const int count = std::sscanf(figures.c_str(), "%d %d %f %f %f %f %f %f %f %f", &width, &height,
                                  &size.x, &size.y, &borders.left, &borders.top, &borders.right,
                                  &borders.bottom, &place.x, &place.y);
    const Picture whole(
        width, height, [name] { return readPixels(name, ".png"); },
        [name] { return KeptPictures::instance().rows(name + ".png"); });
    const Picture half((width + 1) / 2, (height + 1) / 2,
                       [name] { return readPixels(name, ".half.png"); },
                       [name] { return KeptPictures::instance().rows(name + ".half.png"); });
    // Between the two, for the screens where a half would be enlarged: the room's walls, seen
    // whole on a phone of 1080 by 1920, need about three quarters of their pixels.
    const Picture threeQuarters = shrunk(name, width, height, 3, 4);
    // A desktop's window as high as nine tenths of a screen of 1920 rows, 972 by 1728, draws every
    // sprite at nine tenths of its size: from the whole picture, shrunk as it is drawn, it took a
    // fifth more memory than the pixels that it shows.
    const Picture nineTenths = shrunk(name, width, height, 9, 10);
    return makeRef<Sprite>(name, size, whole, borders,
                           count == FIGURES_OF_A_SHEET_PART ? std::optional(place) : std::nullopt,
                           std::vector{half, threeQuarters, nineTenths});
}

/// Whether the picture may be drawn that many pixels large. On a phone of 1080 by 1920, the room
/// and the wardrobe enlarge their three-quarter pictures 1.07 times, and the wardrobe 1.11 times
/// while the camera leans in on the hero's shoes: not enough to be seen, while the whole pictures
/// would take nearly twice the memory.
bool isNotEnlarged(const Picture& picture, Vec2 pixels) {
    constexpr float UNNOTICED_ENLARGEMENT = 1.15f;
    return pixels.x <= float(picture.width()) * UNNOTICED_ENLARGEMENT &&
           pixels.y <= float(picture.height()) * UNNOTICED_ENLARGEMENT;
}

/// Whether a picture already shown may stay, enlarged that far, to spare the memory that a larger
/// one would take: as far as a camera that leans in on a room takes it, and not as far as a sprite
/// that grows from small would.
bool mayStayEnlarged(const Picture& picture, Vec2 pixels) {
    constexpr float ENLARGEMENT_TO_SPARE_MEMORY = 1.5f;
    return pixels.x <= float(picture.width()) * ENLARGEMENT_TO_SPARE_MEMORY &&
           pixels.y <= float(picture.height()) * ENLARGEMENT_TO_SPARE_MEMORY;
}

/// A sprite shown already on the shared pages that an animation enlarges further, for fewer frames
/// than this, is drawn from the picture it has: an item pops for 5 to 30 frames as it lands or
/// merges, and at 972 by 1728 the three-quarter pictures seen for those frames alone took a page
/// in a minute of play. One that comes to rest enlarged grows as before.
constexpr int64_t FRAMES_ENLARGED_BEFORE_GROWING = 30;

/// The sprite whose picture is changing size: one at a time, since until its new size has arrived
/// it holds both, and a camera that leans in on a room would otherwise hold both sizes of every
/// wall at once, with as many new pictures decoded side by side. A sprite that is no longer drawn
/// gives its turn up.
struct SizeChange {
    const Sprite* sprite = nullptr;
    uint32_t generation = 0;
    int lastFrame = 0;
};

SizeChange& sizeChange() {
    static SizeChange change;
    return change;
}

} // namespace

Sprite::Sprite(std::string name, Vec2 size, Picture picture, SliceBorders borders,
               std::optional<Vec2> placeInSheet, std::vector<Picture> smaller)
    : name_(std::move(name)), size_(size), borders_(borders), placeInSheet_(placeInSheet),
      sizes_(std::move(smaller)) {
    sizes_.push_back(std::move(picture));
}

Ref<Sprite> Sprite::find(std::string_view name) {
    const auto found = spriteIndex().find(name);
    if (found == spriteIndex().end()) {
        return {};
    }
    IndexEntry& entry = found->second;
    if (!entry.sprite) {
        entry.sprite = makeSprite(found->first, entry.figures);
    }
    return entry.sprite;
}

Ref<Sprite> Sprite::get(std::string_view name) {
    Ref<Sprite> sprite = find(name);
    if (!sprite) {
        throw std::runtime_error(fmt::format("There is no sprite \"{}\"", name));
    }
    return sprite;
}

std::vector<std::string> Sprite::names(std::string_view prefix) {
    std::vector<std::string> result;
    const Index& index = spriteIndex();
    for (auto i = index.lower_bound(prefix); i != index.end() && i->first.starts_with(prefix);
         ++i) {
        result.push_back(i->first);
    }
    return result;
}

Ref<Sprite> Sprite::fromImage(std::string name, Image image) {
    const int width = image.width;
    const int height = image.height;
    return fromPicture(std::move(name),
                       Picture(width, height, [image = std::move(image)] { return image; }));
}

Ref<Sprite> Sprite::fromPicture(std::string name, Picture picture) {
    const Vec2 size{float(picture.width()), float(picture.height())};
    return makeRef<Sprite>(std::move(name), size, std::move(picture));
}

Sprite::Decodes Sprite::decodes() {
    DecodeTally& tally = decodeTally();
    const std::lock_guard lock(tally.mutex);
    Decodes decodes{.total = tally.total};
    for (const auto& [file, count] : tally.counts) {
        if (count > decodes.most) {
            decodes.mostDecoded = file;
            decodes.most = count;
        }
    }
    return decodes;
}

const Sprite& Sprite::white() {
    static const Ref<Sprite>& sprite = *new Ref<Sprite>([] {
        Image image(1, 1);
        image.pixels.assign(Image::CHANNELS, 255);
        return fromImage("white", std::move(image));
    }());
    return *sprite;
}

const Picture& Sprite::pictureFor(Vec2 pixels, bool isSettled) const {
    const Picture& shown = shownPictureFor(pixels);
    return isSettled ? settledPictureFor(pixels) : shown;
}

const Picture& Sprite::settledPictureFor(Vec2 pixels) const {
    size_t settled = chosen_;
    if (settled + 1 < sizes_.size() && !isNotEnlarged(sizes_[settled], pixels) &&
        (!mayStayEnlarged(sizes_[settled], pixels) ||
         Atlas::instance().hasRoomToEnlarge(sizes_[settled + 1].width(),
                                            sizes_[settled + 1].height()))) {
        do {
            ++settled;
        } while (settled + 1 < sizes_.size() && !isNotEnlarged(sizes_[settled], pixels));
    }
    return sizes_[settled];
}

const Picture& Sprite::shownPictureFor(Vec2 pixels) const {
    // A task's camera leans in on the room for a few seconds, and the room's whole pictures that it
    // needed would otherwise stay beside the next scene's. A camera that sways is not chased.
    constexpr int FRAMES_BEFORE_SHRINKING = 120;
    Atlas& atlas = Atlas::instance();
    if (std::exchange(judgedInGeneration_, atlas.generation()) != atlas.generation()) {
        chosen_ = 0;
        isChosenShown_ = false;
        standIn_ = NO_STAND_IN;
    }
    const auto fits = [pixels](const Picture& picture) { return isNotEnlarged(picture, pixels); };
    // A size that replaces one already shown waits for its turn; until then the one shown serves.
    const bool mayChange = !isChosenShown_ || takesTurnToChange();
    noteDrawn(pixels);
    if (chosen_ + 1 < sizes_.size() && !fits(sizes_[chosen_])) {
        const Picture& larger = sizes_[chosen_ + 1];
        // A larger picture on the shared pages keeps its room there beside the smaller one until
        // the plan starts over, however briefly it was needed.
        const bool isMomentary =
            Atlas::sharesPages(larger.width(), larger.height()) && isEnlargedForAMoment(pixels);
        const bool staysEnlarged =
            isChosenShown_ && mayStayEnlarged(sizes_[chosen_], pixels) &&
            (isMomentary || !atlas.hasRoomToEnlarge(larger.width(), larger.height()));
        if (mayChange && !staysEnlarged) {
            grow(pixels);
        }
    } else if (chosen_ > 0 && !fits(sizes_[chosen_ - 1])) {
        lastNeededFrame_ = atlas.frame();
    } else if (chosen_ > 0 && standIn_ == NO_STAND_IN &&
               atlas.frame() - lastNeededFrame_ > FRAMES_BEFORE_SHRINKING && mayChange) {
        const size_t larger = chosen_;
        do {
            --chosen_;
        } while (chosen_ > 0 && fits(sizes_[chosen_ - 1]));
        if (isChosenShown_ && sizes_[larger].isHeld()) {
            standIn_ = larger;
        } else {
            sizes_[larger].letGo();
        }
        isChosenShown_ = false;
    }
    SizeChange& change = sizeChange();
    if (standIn_ == NO_STAND_IN) {
        if (change.sprite == this) {
            change.sprite = nullptr;
        }
    } else {
        change = {.sprite = this, .generation = atlas.generation(), .lastFrame = atlas.frame()};
    }
    const Picture& chosen = sizes_[chosen_];
    if (standIn_ != NO_STAND_IN) {
        if (!atlas.hasArrived(chosen.place(true))) {
            return sizes_[standIn_];
        }
        sizes_[std::exchange(standIn_, NO_STAND_IN)].letGo();
        change.sprite = nullptr;
    }
    isChosenShown_ = true;
    return chosen;
}

void Sprite::grow(Vec2 pixels) const {
    // Shown already, the smaller picture keeps the sprite on the screen, so the frame need not
    // wait.
    if (isChosenShown_) {
        standIn_ = chosen_;
    } else {
        // Never seen: if it was claimed while a stand-in showed, its room goes back.
        sizes_[chosen_].letGo();
    }
    do {
        ++chosen_;
    } while (chosen_ + 1 < sizes_.size() && !isNotEnlarged(sizes_[chosen_], pixels));
    if (standIn_ == chosen_) {
        // Back to the larger picture before the smaller that was to replace it arrived.
        standIn_ = NO_STAND_IN;
    }
    isChosenShown_ = false;
    lastNeededFrame_ = Atlas::instance().frame();
}

void Sprite::noteDrawn(Vec2 pixels) const {
    const int64_t frame = MainLoop::frameCount();
    if (drawnFrame_ != frame) {
        previousFrame_ = std::exchange(drawnFrame_, frame);
        previousPixels_ = drawnPixels_;
    }
    drawnPixels_ = pixels;
}

bool Sprite::isEnlargedForAMoment(Vec2 pixels) const {
    const int64_t frame = MainLoop::frameCount();
    if (lastEnlargedFrame_ < frame - 1) {
        firstEnlargedFrame_ = frame;
    }
    lastEnlargedFrame_ = frame;
    const bool isMoving = previousFrame_ == frame - 1 && previousPixels_ != pixels;
    return isMoving && frame - firstEnlargedFrame_ < FRAMES_ENLARGED_BEFORE_GROWING;
}

bool Sprite::takesTurnToChange() const {
    const Atlas& atlas = Atlas::instance();
    const SizeChange& change = sizeChange();
    return change.sprite == nullptr || change.sprite == this ||
           change.generation != atlas.generation() || atlas.frame() - change.lastFrame > 1;
}

void Sprite::letGo() const {
    for (const Picture& picture : sizes_) {
        picture.letGo();
    }
}

bool Sprite::isSliced() const {
    return borders_.left + borders_.top + borders_.right + borders_.bottom > 0;
}
