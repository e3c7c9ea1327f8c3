/*
 * Works out how a skeleton stands at a moment of a clip. sample starts from the setup pose and
 * lays the clip's tracks over it, blendTowards may then mix in an earlier pose, and placeBones
 * turns the result into one transform per bone. Offsets, degrees and scales stay relative to the
 * setup until that last step.
 */
#include "platform/skeleton/skeleton_pose.h"

#include <algorithm>
#include <cmath>

namespace {

float eased(ClipTrack::Ease ease, float t) {
    switch (ease) {
    case ClipTrack::Ease::Smooth:
        // Starts and ends slowly: 0.25 gives 0.0625 * 2.5, about 0.156.
        return t * t * (3 - 2 * t);
    case ClipTrack::Ease::In:
        return t * t;
    case ClipTrack::Ease::Out:
        return t * (2 - t);
    case ClipTrack::Ease::Step:
        return 0;
    case ClipTrack::Ease::Linear:
        break;
    }
    return t;
}

} // namespace

void SkeletonPose::sample(const SkeletonData& data, const SkeletonClip* clip, float time) {
    bones.assign(data.bones.size(), {});
    slots.resize(data.slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i] = {Color().withAlpha(data.slots[i].alpha)};
    }
    if (clip) {
        // Numbers are set, not added, so the later of two tracks for one property and target wins.
        for (const ClipTrack& track : clip->tracks) {
            apply(track, time);
        }
    }
}

void SkeletonPose::apply(const ClipTrack& track, float time) {
    const std::vector<ClipTrack::Key>& keys = track.keys;
    // Counts the keys at or before time. With keys at 0, 1 and 3, time 2 gives 2, so from is the
    // key at 1, to is the one at 3, and t is 0.5. Outside the keys both are the same key, which is
    // held. The keys must be sorted and not empty.
    const size_t passed =
        std::ranges::upper_bound(keys, time, {}, &ClipTrack::Key::time) - keys.begin();
    const ClipTrack::Key& from = keys[std::max<size_t>(passed, 1) - 1];
    const ClipTrack::Key& to = keys[std::min(passed, keys.size() - 1)];
    const float share =
        &from == &to ? 0 : eased(track.ease, (time - from.time) / (to.time - from.time));
    const auto value = [&](int i) { return std::lerp(from.values[i], to.values[i], share); };

    switch (track.property) {
    case ClipTrack::Property::Move:
        bones[track.target].offset = {value(0), value(1)};
        break;
    case ClipTrack::Property::Rotate:
        bones[track.target].degrees = value(0);
        break;
    case ClipTrack::Property::Scale:
        bones[track.target].scale = {value(0), value(1)};
        break;
    case ClipTrack::Property::Alpha:
        slots[track.target].color.a = value(0);
        break;
    case ClipTrack::Property::Tint:
        slots[track.target].color = {value(0), value(1), value(2), slots[track.target].color.a};
        break;
    case ClipTrack::Property::Show:
        if (passed > 0) {
            slots[track.target].attachment = from.attachment;
        }
        break;
    }
}

void SkeletonPose::blendTowards(const SkeletonPose& other, float share) {
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& bone = bones[i];
        bone.offset = lerp(bone.offset, other.bones[i].offset, share);
        // Turns the short way: from 350 towards 10 degrees the remainder is 20, not -340.
        bone.degrees += std::remainder(other.bones[i].degrees - bone.degrees, 360.0f) * share;
        bone.scale = lerp(bone.scale, other.bones[i].scale, share);
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].color = lerp(slots[i].color, other.slots[i].color, share);
    }
}

void SkeletonPose::placeBones(const SkeletonData& data, std::vector<Affine>& transforms) const {
    transforms.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const SkeletonData::Bone& setup = data.bones[i];
        const bool isRoot = setup.parent < 0;
        const Vec2 joint = setup.position - (isRoot ? Vec2() : data.bones[setup.parent].position);
        const Affine local =
            Affine::from(joint + bones[i].offset, bones[i].degrees, bones[i].scale);
        // Parents come earlier in the list, so theirs is already worked out.
        transforms[i] = isRoot ? local : transforms[setup.parent] * local;
    }
}
