/*
 * Plays one skeleton's clips and draws it fitted into the widget. A component advances the
 * skeleton on each update, and the play, loop and stop calls are passed on to it, or do nothing
 * without one. Drawing and bone positions share one transform, so a bone is reported where it is
 * drawn.
 */
#include "platform/ui/skeleton_widget.h"

#include "platform/base/main_loop.h"
#include "platform/scene/component.h"
#include "platform/skeleton/skeleton.h"

#include <algorithm>

REGISTER_ELEMENT(SkeletonWidget, "skeleton");

/// Advances the skeleton on each frame.
class SkeletonWidget::Clock : public Component {
    void onUpdate() override {
        if (Skeleton* skeleton = static_cast<SkeletonWidget&>(sceneObject()).skeleton()) {
            skeleton->update(MainLoop::deltaTime());
        }
    }
};

SkeletonWidget::SkeletonWidget() {
    addComponent<Clock>();
}

SkeletonWidget::~SkeletonWidget() = default;

void SkeletonWidget::setSkeleton(Ref<SkeletonData> data) {
    // The same data keeps its skeleton, with the running clip, skins and speed.
    if (skeleton_ && data == &skeleton_->data()) {
        return;
    }
    // Put in place before the old one stops, so code that the stop wakes finds the new skeleton.
    const Ref<Skeleton> replaced =
        std::exchange(skeleton_, data ? makeRef<Skeleton>(std::move(data)) : nullptr);
    if (replaced) {
        replaced->stop();
    }
}

void SkeletonWidget::load(std::string_view name) {
    setSkeleton(name.empty() ? nullptr : SkeletonData::get(name));
}

bool SkeletonWidget::hasClip(std::string_view clip) const {
    return skeleton_ && skeleton_->data().findClip(clip);
}

Task<bool> SkeletonWidget::play(std::string clip, int times) {
    return skeleton_ && !isGone() ? skeleton_->play(std::move(clip), times) : completedTask(false);
}

void SkeletonWidget::loop(std::string clip) {
    play(std::move(clip), Skeleton::ENDLESS);
}

void SkeletonWidget::stop() {
    if (skeleton_) {
        skeleton_->stop();
    }
}

Vec2 SkeletonWidget::boneWorldPosition(std::string_view bone) const {
    return skeletonTransform().apply(skeleton_->bonePosition(bone));
}

void SkeletonWidget::configure(const Attributes& attributes) {
    Widget::configure(attributes);
    if (const Attribute* name = attributes.find("skeleton")) {
        if (!name->value.empty() && !SkeletonData::exists(name->value)) {
            name->fail("is not a skeleton");
        }
        load(name->value);
    }
    // Skins and clips are checked against the skeleton, so it is loaded first; without one the
    // rest is ignored.
    if (!skeleton_) {
        return;
    }
    if (const Attribute* skins = attributes.find("skins")) {
        std::vector<std::string> names;
        for (const Attribute& skin : skins->words()) {
            if (!skeleton_->data().findSkin(skin.value)) {
                skin.fail("is not a skin of this skeleton");
            }
            names.push_back(skin.value);
        }
        skeleton_->setSkins(names);
    }
    if (const Attribute* clip = attributes.find("clip")) {
        if (!hasClip(clip->value)) {
            clip->fail("is not a clip of this skeleton");
        }
        loop(clip->value);
    }
    skeleton_->setSpeed(attributes.get<float>("speed").value_or(skeleton_->speed()));
    skeleton_->setMirrored(attributes.get<bool>("mirror").value_or(skeleton_->isMirrored()));
}

void SkeletonWidget::draw(Canvas& canvas) {
    if (skeleton_) {
        skeleton_->draw(canvas, skeletonTransform(), drawColor(), saturation_);
    }
}

Affine SkeletonWidget::skeletonTransform() const {
    Rect frame = skeleton_->data().frame;
    if (size() == Vec2{} || frame.isEmpty()) {
        return worldTransform();
    }
    if (skeleton_->isMirrored()) {
        // Mirroring flips around x = 0: a frame centred at 30 moves by -60 to -30.
        frame = frame.moved({-2 * frame.center().x, 0});
    }
    const Vec2 ratio = size() / frame.size();
    // A 200 by 400 frame in a 100 by 100 widget gives ratios 0.5 and 0.25; the smaller fits it
    // whole. With one side of the widget 0 the larger is used, so the other side alone sets the
    // scale.
    const float factor =
        ratio.x > 0 && ratio.y > 0 ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
    // This point of the frame lands on the widget's origin.
    const Vec2 framePivot = frame.min + frame.size() * pivotFraction(pivot());
    return worldTransform() * Affine::from(-framePivot * factor, 0, {factor, factor});
}

void SkeletonWidget::onDestroyed() {
    Widget::onDestroyed();
    // Cuts the running clip short, so a caller waiting on play() gets its false.
    stop();
}
