/*
 * Parses the text of a skeleton line by line into SkeletonData. SkeletonReader cuts each line into
 * words: an unindented line is a statement that adds a bone, slot, skin, clip or setting, and an
 * indented one belongs to the skin or clip opened last. Names must be declared before they are
 * used, and included files feed the same reader. finish runs once after all lines and shifts the
 * bones and frame to the origin. Errors are exceptions that gather file and line on their way out.
 */
#include "platform/skeleton/skeleton_reader.h"

#include "platform/base/strings.h"
#include "platform/device/resources.h"
#include "platform/render/sprite.h"
#include "platform/skeleton/skeleton_data.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace {

using Property = ClipTrack::Property;
using Ease = ClipTrack::Ease;

// Eight nested includes are read; the ninth is taken for a circle.
constexpr int DEEPEST_INCLUDE = 8;
constexpr std::pair<std::string_view, Property> PROPERTIES[] = {
    {"move", Property::Move},   {"rotate", Property::Rotate}, {"scale", Property::Scale},
    {"alpha", Property::Alpha}, {"tint", Property::Tint},     {"show", Property::Show},
};
constexpr std::pair<std::string_view, Ease> EASES[] = {
    {"smooth", Ease::Smooth}, {"linear", Ease::Linear}, {"in", Ease::In},
    {"out", Ease::Out},       {"step", Ease::Step},
};

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> text, Args&&... args) {
    throw std::runtime_error(fmt::format(text, std::forward<Args>(args)...));
}

float toNumber(std::string_view word) {
    const std::optional<float> number = Strings::parseFloat(word);
    if (!number) {
        fail("\"{}\" is not a number", word);
    }
    return *number;
}

/// "X,Y", or one number for both.
Vec2 toPair(std::string_view word) {
    // "2,3" gives 2 and 3. Without a comma both halves read the whole word, so "2" gives 2 and 2.
    const size_t comma = word.find(',');
    return {toNumber(word.substr(0, comma)),
            toNumber(comma == word.npos ? word : word.substr(comma + 1))};
}

Color toColor(std::string_view word) {
    const std::optional<Color> color = Color::parse(word);
    if (!color) {
        fail("\"{}\" is not a colour", word);
    }
    return *color;
}

template <class T>
int indexOf(const std::vector<T>& list, std::string_view name) {
    const auto found = std::ranges::find(list, name, &T::name);
    return found == list.end() ? -1 : int(found - list.begin());
}

// Sees only what has been read so far, which forces parents to stand above their children, the
// order that SkeletonPose::placeBones relies on.
template <class T>
int requireIndex(const std::vector<T>& list, std::string_view name, auto kind) {
    const int index = indexOf(list, name);
    if (index < 0) {
        fail("there is no {} \"{}\" above this line", kind, name);
    }
    return index;
}

/// The words of one line, taken from the left.
class LineWords {
public:
    // Cuts the line at the first #, so a line with nothing but a remark counts as empty. The words
    // are views into the line, which must outlive them.
    explicit LineWords(std::string_view line)
        : rest_(Strings::trim(line.substr(0, line.find('#')))) {}

    bool isEmpty() const { return rest_.empty(); }
    std::string_view peek() const { return rest_.substr(0, rest_.find_first_of(" \t")); }

    std::string_view take() {
        if (isEmpty()) {
            fail("the line ends too soon");
        }
        const std::string_view word = peek();
        rest_ = Strings::trim(rest_.substr(word.size()));
        return word;
    }
    // take runs only on a match, so a word that differs stays for the next test, and an exhausted
    // line gives false rather than an error.
    bool takeIf(std::string_view word) { return peek() == word && !take().empty(); }
    float takeNumber() { return toNumber(take()); }
    // Braces fix the order of evaluation, so x is taken before y.
    Vec2 takePoint() { return {takeNumber(), takeNumber()}; }

    template <class T, size_t N>
    std::optional<T> takeOneOf(const std::pair<std::string_view, T> (&table)[N]) {
        for (const auto& [word, value] : table) {
            if (takeIf(word)) {
                return value;
            }
        }
        return std::nullopt;
    }

private:
    std::string_view rest_;
};

/// Reads in the sheet's coordinates (y down, clockwise) and stores in the game's.
class SkeletonReader {
public:
    explicit SkeletonReader(SkeletonData& data) : data_(data) {
        data_.defaultSkin.name = SkinAttachment::DEFAULT;
    }

    void readFile(std::string_view name, std::string_view source) {
        int number = 0;
        for (const std::string& line : Strings::split(source, '\n')) {
            ++number;
            try {
                readLine(line);
            } catch (const std::runtime_error& error) {
                // An error inside an included file passes through here once per level, so its text
                // lists the including line first and then the line at fault.
                fail("{}:{}: {}", SkeletonFiles::resourceOf(name), number, error.what());
            }
        }
    }

    /// Moves everything so that the origin is at zero.
    void finish() {
        if (frameSize_.x <= 0 || frameSize_.y <= 0) {
            fail("{}: a skeleton needs a frame", SkeletonFiles::resourceOf(data_.name));
        }
        // Without an origin line the middle of the frame serves. For a frame of 100 by 200 that is
        // (50, -100) after the flip, so the frame comes to span (-50, -100) to (50, 100).
        const Vec2 origin = flipped(origin_.value_or(frameSize_ / 2));
        data_.frame = Rect{{0, -frameSize_.y}, {frameSize_.x, 0}}.moved(-origin);
        for (SkeletonData::Bone& bone : data_.bones) {
            // Attachments need no such shift, because they are stored relative to their joints.
            bone.position -= origin;
        }
    }

private:
    static Vec2 flipped(Vec2 point) { return {point.x, -point.y}; }

    void readLine(std::string_view line) {
        LineWords words(line);
        if (words.isEmpty()) {
            return;
        }
        const bool isIndented = line.starts_with(' ') || line.starts_with('\t');
        if (!isIndented) {
            readStatement(words);
        } else if (skin_) {
            readSkinEntry(words);
        } else if (clip_) {
            readTrack(words);
        } else {
            fail("only the lines of a skin or a clip are indented");
        }
        // This also catches an unknown statement: readStatement takes no word of it, so the first
        // one is named here.
        if (!words.isEmpty()) {
            fail("\"{}\" means nothing here", words.peek());
        }
    }

    void readStatement(LineWords& words) {
        // Both can point into vectors that a statement may grow, so they are dropped before it
        // runs.
        skin_ = nullptr;
        clip_ = nullptr;
        if (words.takeIf("frame")) {
            frameSize_ = words.takePoint();
        } else if (words.takeIf("origin")) {
            origin_ = words.takePoint();
        } else if (words.takeIf("art")) {
            // Put in front, so the folder named last is searched first.
            artFolders_.emplace(artFolders_.begin(), words.take());
        } else if (words.takeIf("mix")) {
            data_.mixDuration = words.takeNumber();
        } else if (words.takeIf("bone")) {
            readBone(words);
        } else if (words.takeIf("slot")) {
            const std::string_view name = words.take();
            readSlot(name, requireIndex(data_.bones, words.take(), "bone"), words);
        } else if (words.takeIf("part")) {
            readBone(words);
            readSlot(data_.bones.back().name, int(data_.bones.size()) - 1, words);
        } else if (words.takeIf("skin")) {
            openSkin(words.take());
        } else if (words.takeIf("clip")) {
            openClip(words);
        } else if (words.takeIf("include")) {
            include(words.take());
        }
    }

    void include(std::string_view name) {
        // The count is the current nesting and not the total, so any number of includes may follow
        // one another.
        if (++includeDepth_ > DEEPEST_INCLUDE) {
            fail("the includes run in a circle");
        }
        readFile(name, SkeletonFiles::read(name));
        --includeDepth_;
    }

    void readBone(LineWords& words) {
        const std::string name(words.take());
        if (indexOf(data_.bones, name) >= 0) {
            fail("there already is a bone \"{}\"", name);
        }
        const int parent = words.takeIf("-") ? -1 : requireIndex(data_.bones, words.take(), "bone");
        data_.bones.push_back({name, parent, flipped(words.takePoint())});
    }

    void readSlot(std::string_view name, int bone, LineWords& words) {
        if (indexOf(data_.slots, name) >= 0) {
            fail("there already is a slot \"{}\"", name);
        }
        // The slot's place in this list is also its drawing order, so the order of lines in the
        // file matters.
        data_.slots.push_back({std::string(name), bone});
        const int slot = int(data_.slots.size()) - 1;
        while (takeSlotOption(words, data_.slots.back())) {
        }
        // Whatever follows the options is the default picture; a slot without one stays empty
        // until a skin fills it.
        if (!words.isEmpty()) {
            data_.defaultSkin.add(
                readAttachment(slot, SkinAttachment::DEFAULT, words, &data_.slots.back()));
        }
    }

    static bool takeSlotOption(LineWords& words, SkeletonData::Slot& slot) {
        if (words.takeIf("alpha")) {
            slot.alpha = words.takeNumber();
        } else if (words.takeIf("additive")) {
            slot.additive = true;
        } else {
            return false;
        }
        return true;
    }

    Ref<Sprite> findPicture(std::string_view name) const {
        for (const std::string& folder : artFolders_) {
            if (Ref<Sprite> sprite = Sprite::find(fmt::format("{}/{}", folder, name))) {
                return sprite;
            }
        }
        return Sprite::get(name);
    }

    /// `ownSlot` is given on a slot's line, whose options may stand among the picture's.
    SkinAttachment readAttachment(int slot, std::string_view name, LineWords& words,
                                  SkeletonData::Slot* ownSlot = nullptr) {
        SkinAttachment attachment{slot, std::string(name)};
        const Vec2 joint = data_.bones[data_.slots[slot].bone].position;
        // The centre falls back from an "at" option to the sprite's place in the sheet and then to
        // the joint. A corner at (10, 20) with a size of 40 by 60 gives (30, 50), stored as (30,
        // -50).
        Vec2 center = joint;
        if (!words.takeIf(SkinAttachment::NONE)) {
            attachment.sprite = findPicture(words.take());
            if (const std::optional<Vec2>& corner = attachment.sprite->placeInSheet()) {
                center = flipped(*corner + attachment.sprite->size() / 2);
            }
        }
        Vec2 scale{1, 1};
        float degrees = 0;
        // Options may come in any order. The first word that is none of them ends the loop and is
        // left for readLine to reject.
        for (bool isOption = true; isOption;) {
            if (words.takeIf("at")) {
                center = flipped(words.takePoint());
            } else if (words.takeIf("scale")) {
                scale = toPair(words.take());
            } else if (words.takeIf("rotate")) {
                // Flipping y turns clockwise into counterclockwise, hence the sign.
                degrees = -words.takeNumber();
            } else if (words.takeIf("tint")) {
                attachment.tint = toColor(words.take());
            } else {
                isOption = ownSlot && takeSlotOption(words, *ownSlot);
            }
        }
        // Both points are still in unshifted coordinates, so the origin cancels out.
        attachment.transform = Affine::from(center - joint, degrees, scale);
        return attachment;
    }

    void openSkin(std::string_view name) {
        // A skin that exists is opened again and extended, the default one included.
        if (name == data_.defaultSkin.name) {
            skin_ = &data_.defaultSkin;
            return;
        }
        const int index = indexOf(data_.skins, name);
        skin_ = index >= 0 ? &data_.skins[index] : &data_.skins.emplace_back(std::string(name));
    }

    void readSkinEntry(LineWords& words) {
        const std::string_view place = words.take();
        // "eye.closed" means the attachment "closed" of the slot "eye", and plain "eye" its
        // default one.
        const size_t dot = place.find('.');
        const int slot = requireIndex(data_.slots, place.substr(0, dot), "slot");
        skin_->add(readAttachment(
            slot, dot == place.npos ? SkinAttachment::DEFAULT : place.substr(dot + 1), words));
    }

    void openClip(LineWords& words) {
        const std::string name(words.take());
        SkeletonClip clip;
        if (words.takeIf("=")) {
            // A copy brings the duration and tracks along; tracks added below come later in the
            // list and so override them.
            clip = data_.clips[requireIndex(data_.clips, words.take(), "clip")];
        } else {
            clip.duration = words.takeNumber();
        }
        // Written this way round it rejects NaN as well. Skeleton::update divides by the duration.
        if (!(clip.duration > 0)) {
            fail("a clip must take some time");
        }
        clip.name = name;
        // Comes after the copy above, so a clip may be built from the one it replaces.
        std::erase_if(data_.clips, [&](const SkeletonClip& old) { return old.name == name; });
        clip_ = &data_.clips.emplace_back(std::move(clip));
    }

    void readTrack(LineWords& words) {
        const std::vector<std::string> targets = Strings::split(words.take(), ',');
        const std::optional<Property> property = words.takeOneOf(PROPERTIES);
        if (!property) {
            fail("\"{}\" is not a property", words.peek());
        }
        ClipTrack track{.property = *property,
                        .ease = words.takeOneOf(EASES).value_or(Ease::Smooth)};
        // At least one key is taken or the line fails, and SkeletonPose::apply counts on that.
        do {
            track.keys.push_back(readKey(*property, words.take()));
        } while (!words.isEmpty());
        // The binary search in SkeletonPose::apply needs this order. Equal times pass and make a
        // sudden jump.
        if (!std::ranges::is_sorted(track.keys, {}, &ClipTrack::Key::time)) {
            fail("the keys are not in the order of time");
        }
        for (const std::string& target : targets) {
            track.target = track.movesBone() ? findTarget(data_.bones, target, "bone")
                                             : findTarget(data_.slots, target, "slot");
            if (track.target >= 0) {
                clip_->tracks.push_back(track);
            }
        }
    }

    template <class T>
    static int findTarget(const std::vector<T>& list, std::string_view name, const char* kind) {
        // With a ? at the end, as in "tail?", a missing name gives -1 and readTrack skips it;
        // otherwise it is an error.
        return name.ends_with('?') ? indexOf(list, name.substr(0, name.size() - 1))
                                   : requireIndex(list, name, kind);
    }

    static ClipTrack::Key readKey(Property property, std::string_view word) {
        const size_t colon = word.find(':');
        if (colon == word.npos) {
            fail("\"{}\" is not TIME:VALUE", word);
        }
        const float time = toNumber(word.substr(0, colon));
        const std::string_view value = word.substr(colon + 1);
        switch (property) {
        case Property::Move:
            // Y is negated as for positions, so "0.5:3,4" becomes time 0.5 with 3 and -4.
            return {time, {toPair(value).x, -toPair(value).y}};
        case Property::Rotate:
            return {time, {-toNumber(value)}};
        case Property::Scale:
            return {time, {toPair(value).x, toPair(value).y}};
        case Property::Alpha:
            return {time, {toNumber(value)}};
        case Property::Tint:
            return {time, {toColor(value).r, toColor(value).g, toColor(value).b}};
        case Property::Show:
            break;
        }
        return {.time = time, .attachment = std::string(value)};
    }

    SkeletonData& data_;
    Vec2 frameSize_;
    std::optional<Vec2> origin_;
    std::vector<std::string> artFolders_;
    int includeDepth_ = 0;
    /// What the indented lines belong to.
    Skin* skin_ = nullptr;
    SkeletonClip* clip_ = nullptr;
};

} // namespace

std::string SkeletonFiles::resourceOf(std::string_view name) {
    // "hero" is looked up in the skeletons folder, while "story/intro" already carries its own.
    return fmt::format("{}{}{}", name.starts_with("story/") ? "" : "skeletons/", name, EXTENSION);
}

std::string SkeletonFiles::read(std::string_view name) {
    std::optional<std::string> source = Resources::readText(resourceOf(name));
    if (!source) {
        fail("There is no skeleton {}", resourceOf(name));
    }
    return std::move(*source);
}

void readSkeleton(std::string_view source, SkeletonData& data) {
    SkeletonReader reader(data);
    // The name must be set before this, as errors quote it, and finish needs the frame and all
    // bones.
    reader.readFile(data.name, source);
    reader.finish();
}
