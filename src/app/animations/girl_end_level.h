#pragma once

#include "core/callbacks/signal.h"
#include "platform/scene/component.h"
#include "platform/ui/skeleton_widget.h"

/// A heroine who lifts a jar and holds it, then puts it down and claps.
class GirlEndLevel : public Component {
public:
    Task<void> showJarAnimation();
    void showLoopJarAnimation();
    Task<void> hideJarAnimation();
    void showLoopClapAnimation();

    /// She has the jar up.
    SignalVoid signalStartAnimationEnded;

private:
    void configure(const Attributes& attributes) override;
    bool hasClip(const std::string& clip, std::string_view complaint) const;

    Child<SkeletonWidget> skeleton_{this};
    std::string clipStart_;
    std::string clipLoopJar_;
    std::string clipDown_;
    std::string clipLoopClap_;
};
