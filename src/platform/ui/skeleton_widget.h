#pragma once

#include "platform/base/task.h"
#include "platform/ui/widget.h"

#include <string>
#include <string_view>

class Skeleton;
class SkeletonData;

/// Shows a skeleton and advances it while it is active. With a size it fits the skeleton's frame
/// into its rectangle; without one it puts the skeleton's origin at its own.
class SkeletonWidget : public Widget {
public:
    SkeletonWidget();
    ~SkeletonWidget() override;

    /// For skins, speed and mirroring; null while it shows nothing.
    Skeleton* skeleton() const { return skeleton_.get(); }
    /// Shows a new skeleton in its setup pose, unless it already shows that one.
    void setSkeleton(Ref<SkeletonData> data);
    /// By name; the empty text shows nothing, and an unknown name throws.
    void load(std::string_view name);

    bool hasClip(std::string_view clip) const;
    /// True when the clip ran to its end; false when it was cut short or there is no skeleton.
    Task<bool> play(std::string clip, int times = 1);
    void loop(std::string clip);
    void stop();
    Vec2 boneWorldPosition(std::string_view bone) const;
    /// 0 draws the figure in greys.
    void setSaturation(float saturation) { saturation_ = saturation; }
    float saturation() const { return saturation_; }

    void configure(const Attributes& attributes) override;
    void draw(Canvas& canvas) override;

private:
    class Clock;

    Affine skeletonTransform() const;
    void onDestroyed() override;

    Ref<Skeleton> skeleton_;
    float saturation_ = 1;
};
