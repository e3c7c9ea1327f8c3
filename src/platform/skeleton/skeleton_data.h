#pragma once

#include "platform/base/geometry.h"
#include "platform/base/object.h"

#include <string>
#include <string_view>
#include <vector>

class Sprite;

/// A picture that a skin hangs into a slot.
struct SkinAttachment {
    static constexpr std::string_view DEFAULT = "default";
    static constexpr std::string_view NONE = "none";

    int slot = 0;
    /// What clips call it: "default", or a variant such as "closed".
    std::string name;
    /// Empty to leave the slot bare.
    Ref<Sprite> sprite;
    /// From the sprite's centre to the space of the slot's bone.
    Affine transform;
    Color tint{1, 1, 1, 1};
};

/// A named set of pictures for a skeleton's slots. Skins stack.
struct Skin {
    /// Takes over the attachments of `other`, replacing those of the same slot and name.
    void add(const Skin& other);
    void add(const SkinAttachment& attachment);
    const SkinAttachment* find(int slot, std::string_view attachmentName) const;

    std::string name;
    std::vector<SkinAttachment> attachments;
};

/// The keys that move one property of a bone or a slot.
struct ClipTrack {
    enum class Property { Move, Rotate, Scale, Alpha, Tint, Show };
    enum class Ease { Smooth, Linear, In, Out, Step };
    struct Key {
        float time = 0;
        float values[3] = {};
        std::string attachment;
    };

    bool movesBone() const { return property <= Property::Scale; }

    Property property = Property::Move;
    /// The index of a bone or a slot.
    int target = 0;
    Ease ease = Ease::Smooth;
    std::vector<Key> keys;
};

/// One named animation of a skeleton.
struct SkeletonClip {
    std::string name;
    float duration = 0;
    std::vector<ClipTrack> tracks;
};

/// The bones, slots, skins and clips of a `.skel` file (docs/skeletons.md), shared by all who show
/// it. Y points up from the skeleton's origin.
class SkeletonData : public Object {
public:
    struct Bone {
        std::string name;
        /// An earlier bone, or -1.
        int parent = -1;
        /// The joint, from the origin.
        Vec2 position;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        float alpha = 1;
        bool additive = false;
    };

    /// Reads `content/skeletons/<name>.skel`, or `content/<name>.skel` for a name under "story/",
    /// once. A missing or faulty file throws an error that names the file and the line.
    static Ref<SkeletonData> get(std::string_view name);
    static bool exists(std::string_view name);
    /// The names of all skeleton files that draw something by themselves.
    static std::vector<std::string> names();
    static Ref<SkeletonData> parse(std::string name, std::string_view source);

    ~SkeletonData() override;

    const Skin* findSkin(std::string_view skinName) const;
    const SkeletonClip* findClip(std::string_view clipName) const;

    std::string name;
    /// The authored box around the origin, which a widget fits into its own.
    Rect frame;
    /// The seconds over which one clip fades into the next.
    float mixDuration = 0;
    std::vector<Bone> bones;
    /// Back to front.
    std::vector<Slot> slots;
    /// Worn under whatever skin is set.
    Skin defaultSkin;
    std::vector<Skin> skins;
    std::vector<SkeletonClip> clips;
};
