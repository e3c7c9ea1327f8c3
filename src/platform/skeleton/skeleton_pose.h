#pragma once

#include "platform/skeleton/skeleton_data.h"

#include <string_view>
#include <vector>

/// How every bone and slot of a skeleton stands at one moment.
struct SkeletonPose {
    /// Relative to the setup pose.
    struct Bone {
        Vec2 offset;
        float degrees = 0;
        Vec2 scale{1, 1};
    };
    struct Slot {
        Color color;
        std::string_view attachment = SkinAttachment::DEFAULT;
    };

    /// The setup pose, moved by `clip` if there is one.
    void sample(const SkeletonData& data, const SkeletonClip* clip, float time);
    /// Goes that share of the way back to an earlier pose.
    void blendTowards(const SkeletonPose& other, float share);
    /// From each bone's space to the skeleton's.
    void placeBones(const SkeletonData& data, std::vector<Affine>& transforms) const;

    std::vector<Bone> bones;
    std::vector<Slot> slots;

private:
    void apply(const ClipTrack& track, float time);
};
