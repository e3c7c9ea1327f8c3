/*
 * Plays four skeleton clips, named by the layout, as two pairs: a clip that plays once and then a
 * loop. Every step first checks that its clip exists and logs an error if not. A pair's loop
 * follows only when the awaited clip reports success.
 */
#include "app/animations/girl_end_level.h"

#include "platform/base/log.h"

REGISTER_COMPONENT(GirlEndLevel);

void GirlEndLevel::configure(const Attributes& attributes) {
    attributes.read("clipStart", clipStart_);
    attributes.read("clipLoopJar", clipLoopJar_);
    attributes.read("clipDown", clipDown_);
    attributes.read("clipLoopClap", clipLoopClap_);
}

bool GirlEndLevel::hasClip(const std::string& clip, std::string_view complaint) const {
    const bool isValid = skeleton_->hasClip(clip);
    if (!isValid) {
        Log::error("{}", complaint);
    }
    return isValid;
}

Task<void> GirlEndLevel::showJarAnimation() {
    if (hasClip(clipStart_, "ClipStart in GirlEndLevel is missing") &&
        co_await skeleton_->play(clipStart_)) {
        showLoopJarAnimation();
    }
}

void GirlEndLevel::showLoopJarAnimation() {
    if (hasClip(clipLoopJar_, "ClipLoopJar in GirlEndLevel is missing")) {
        skeleton_->loop(clipLoopJar_);
    }
    // Sent even if the loop clip is missing, so listeners don't depend on it.
    signalStartAnimationEnded.Invoke();
}

Task<void> GirlEndLevel::hideJarAnimation() {
    if (hasClip(clipDown_, "ClipDown in GirlEndLevel is missing") &&
        co_await skeleton_->play(clipDown_)) {
        showLoopClapAnimation();
    }
}

void GirlEndLevel::showLoopClapAnimation() {
    if (hasClip(clipLoopClap_, "ClipLoopClap in GirlEndLevel is missing")) {
        skeleton_->loop(clipLoopClap_);
    }
}
