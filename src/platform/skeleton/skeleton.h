#pragma once

#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/base/task.h"
#include "platform/skeleton/skeleton_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Canvas;

/// A posed cut-out figure or effect that plays one clip at a time. Its owner updates and draws it.
class Skeleton : public Object {
public:
    /// Plays until stopped; while the player is away, it waits between two rounds.
    static constexpr int ENDLESS = 0;

    explicit Skeleton(Ref<SkeletonData> data);
    ~Skeleton() override;

    const SkeletonData& data() const { return *data_; }

    /// Wears `skin` over the default one.
    void setSkin(const Skin& skin);
    /// Wears the named skins, later ones over earlier ones. An unknown name throws.
    void setSkins(const std::vector<std::string>& names);

    /// Plays a clip that many times and holds its last pose. The result is true when it ran to its
    /// end, and false when another clip or `stop` cut it short. An unknown clip throws.
    Task<bool> play(std::string clip, int times = 1);
    /// Interrupts the clip and returns to the setup pose.
    void stop();
    bool isPlaying() const;
    /// The clip playing or held, or the empty text.
    std::string_view clipName() const;

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    /// Flips the figure left to right about its origin.
    bool isMirrored() const { return mirrored_; }
    void setMirrored(bool mirrored) { mirrored_ = mirrored; }

    void update(float seconds);
    /// `transform` takes the skeleton's space, in which `data().frame` lies, into the world.
    void draw(Canvas& canvas, const Affine& transform, Color tint = {1, 1, 1, 1}) const;
    /// Where a bone's joint is now, in the skeleton's space. An unknown bone throws.
    Vec2 bonePosition(std::string_view bone) const;

private:
    struct Playback;

    void endPlayback(bool isComplete);
    void refreshPose() const;

    Ref<SkeletonData> data_;
    Skin skin_;
    std::unique_ptr<Playback> playback_;
    float speed_ = 1;
    bool mirrored_ = false;
};
