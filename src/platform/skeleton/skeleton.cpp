/*
 * Plays clips on shared skeleton data and draws the result. play and stop choose the clip, update
 * moves its clock and settles the task that play returned, and draw and bonePosition work the pose
 * out afresh from that clock. Whenever a completion is settled, the new state is already in place,
 * because the code that waits may call straight back in.
 */
#include "platform/skeleton/skeleton.h"

#include "platform/base/main_loop.h"
#include "platform/base/presence.h"
#include "platform/render/canvas.h"
#include "platform/render/sprite.h"
#include "platform/skeleton/skeleton_pose.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

/// Summed frame lengths fall a hair short of the duration that they should make up.
constexpr float TIME_TOLERANCE = 1e-4f;
constexpr Affine MIRROR{.xAxis = {-1, 0}};

[[noreturn]] void failToFind(const SkeletonData& data, const char* kind, std::string_view name) {
    throw std::runtime_error(
        fmt::format("The skeleton \"{}\" has no {} \"{}\"", data.name, kind, name));
}

} // namespace

// Held through a pointer, which lets the const methods draw and bonePosition rewrite the pose in
// it.
struct Skeleton::Playback {
    const SkeletonClip* clip = nullptr;
    float time = 0;
    int timesLeft = 0;
    /// At the end of a round of an endless clip, while the player is away.
    bool isResting = false;
    /// Present while the clip plays.
    std::optional<Completion<bool>> ended;

    // The pose on show when the clip changed; it stays frozen while mixTimeLeft runs from
    // mixDuration down to zero.
    SkeletonPose earlierPose;
    float mixTimeLeft = 0;

    /// Worked out only for a skeleton that is drawn.
    SkeletonPose pose;
    std::vector<Affine> boneTransforms;
};

Skeleton::Skeleton(Ref<SkeletonData> data)
    : data_(std::move(data)), skin_(data_->defaultSkin), playback_(std::make_unique<Playback>()) {}

Skeleton::~Skeleton() = default;

void Skeleton::setSkin(const Skin& skin) {
    skin_ = data_->defaultSkin;
    skin_.add(skin);
}

void Skeleton::setSkins(const std::vector<std::string>& names) {
    Skin stacked;
    for (const std::string& name : names) {
        const Skin* skin = data_->findSkin(name);
        if (!skin) {
            // Thrown before setSkin runs, so a wrong name leaves the current skin on.
            failToFind(*data_, "skin", name);
        }
        stacked.add(*skin);
    }
    setSkin(stacked);
}

Task<bool> Skeleton::play(std::string clip, int times) {
    const SkeletonClip* found = data_->findClip(clip);
    if (!found) {
        failToFind(*data_, "clip", clip);
    }
    Playback& playback = *playback_;
    if (playback.clip && data_->mixDuration > 0) {
        // Must run while the old clip is still set. It includes a fade in progress, so a quick
        // change of clips starts from the blended pose.
        refreshPose();
        playback.earlierPose = playback.pose;
        playback.mixTimeLeft = data_->mixDuration;
    }
    playback.clip = found;
    playback.time = 0;
    playback.timesLeft = times;
    playback.isResting = false;

    // Whoever waited for the old clip hears last, and may well start yet another.
    const Completion<bool> ended;
    if (const auto interrupted = std::exchange(playback.ended, ended)) {
        interrupted->complete(false);
    }
    // The local copy still belongs to this call, even if the waiter above has replaced
    // playback.ended by starting another clip.
    return ended.task();
}

void Skeleton::stop() {
    playback_->clip = nullptr;
    playback_->mixTimeLeft = 0;
    endPlayback(false);
}

void Skeleton::endPlayback(bool isComplete) {
    if (const auto ended = std::exchange(playback_->ended, std::nullopt)) {
        ended->complete(isComplete);
    }
}

bool Skeleton::isPlaying() const {
    return playback_->ended.has_value();
}

std::string_view Skeleton::clipName() const {
    return playback_->clip ? playback_->clip->name : std::string_view();
}

void Skeleton::update(float seconds) {
    Playback& playback = *playback_;
    // A negative speed counts as standing still. The fade runs on before the check below, so it
    // also finishes over a clip that has ended.
    const float step = std::max(0.0f, seconds * speed_);
    playback.mixTimeLeft = std::max(0.0f, playback.mixTimeLeft - step);
    if (!isPlaying()) {
        return;
    }
    const float duration = playback.clip->duration;
    if (playback.isResting) {
        if (PlayerPresence::isAway()) {
            return;
        }
        playback.isResting = false;
        playback.time = 0;
    }
    MainLoop::noteMotion();
    playback.time += step;
    // With a duration of 0.5 and a time of 1.2 this is 2 rounds, which leaves 0.2 for the next
    // one. The tolerance can count a round a hair early, hence the clamp to zero at the end.
    const int rounds = int((playback.time + TIME_TOLERANCE) / duration);
    if (playback.timesLeft == ENDLESS && rounds > 0 && PlayerPresence::isAway()) {
        // Only to look alive: it waits in its last pose until someone plays again.
        playback.time = duration;
        playback.isResting = true;
        return;
    }
    if (playback.timesLeft != ENDLESS) {
        if (rounds >= playback.timesLeft) {
            // The clip stays set at its last moment, which holds the pose. endPlayback comes last
            // because its waiter may start another clip.
            playback.time = duration;
            endPlayback(true);
            return;
        }
        playback.timesLeft -= rounds;
    }
    playback.time = std::max(0.0f, playback.time - float(rounds) * duration);
}

void Skeleton::refreshPose() const {
    Playback& playback = *playback_;
    playback.pose.sample(*data_, playback.clip, playback.time);
    if (playback.mixTimeLeft > 0) {
        // The share runs from 1 at the change of clip to 0: with 0.05 of 0.2 seconds left, the
        // pose goes a quarter of the way back.
        playback.pose.blendTowards(playback.earlierPose, playback.mixTimeLeft / data_->mixDuration);
    }
    playback.pose.placeBones(*data_, playback.boneTransforms);
}

void Skeleton::draw(Canvas& canvas, const Affine& transform, Color tint) const {
    refreshPose();
    // The mirror applies first, in the skeleton's own space, so it flips about the origin wherever
    // transform puts the figure.
    const Affine toWorld = mirrored_ ? transform * MIRROR : transform;
    for (int index = 0; index < int(data_->slots.size()); ++index) {
        const SkeletonData::Slot& slot = data_->slots[index];
        const SkeletonPose::Slot& shown = playback_->pose.slots[index];
        if (shown.color.a <= 0 || shown.attachment == SkinAttachment::NONE) {
            continue;
        }
        const SkinAttachment* attachment = skin_.find(index, shown.attachment);
        // A skin without this variant shows the slot's default picture instead.
        if (!attachment) {
            attachment = skin_.find(index, SkinAttachment::DEFAULT);
        }
        if (!attachment || !attachment->sprite) {
            continue;
        }
        Paint paint(tint * shown.color * attachment->tint);
        paint.additive = slot.additive;
        canvas.drawSprite(*attachment->sprite,
                          toWorld * playback_->boneTransforms[slot.bone] * attachment->transform,
                          Rect::around({}, attachment->sprite->size()), paint);
    }
}

Vec2 Skeleton::bonePosition(std::string_view bone) const {
    const auto found = std::ranges::find(data_->bones, bone, &SkeletonData::Bone::name);
    if (found == data_->bones.end()) {
        failToFind(*data_, "bone", bone);
    }
    // The stored bones may date from an earlier time, or none may have been placed yet if nothing
    // was drawn.
    refreshPose();
    const Vec2 joint = playback_->boneTransforms[found - data_->bones.begin()].origin;
    return mirrored_ ? MIRROR.apply(joint) : joint;
}
