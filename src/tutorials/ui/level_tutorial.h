#pragma once

#include "tutorials/ui/overlay/block_gui.h"
#include "tutorials/ui/overlay/tutorial.h"

/// Which step of a lesson comes next.
struct TutorialStatus {
    int getStep() const { return active_step; }
    void moveToStep(int step) { active_step = step; }

    int active_step = 1;
    bool finished = false;
};

/// A scripted lesson: it shows one window at a time, holds the screen's controls back, and ends
/// once. After that it is gone, and so are the listeners that it added as their owner.
class LevelTutorial : public Object {
public:
    void passed() { onEnd(); }
    void skip() { onEnd(); }
    bool isGone() const final { return isGone_; }

    /// A window with a spotlight, over a scene or a pop-up.
    static Ref<Tutorial> createCircleOverlayStatic(ISceneLayer& layer, std::string_view text,
                                                   const CircleConfig& circle,
                                                   const TutorialConfig& config);

protected:
    void onEnd();
    /// Runs once, when the window is hidden and the controls are free again.
    virtual void onEndAdditionalAction() {}
    bool ended() const { return tutorialStatus_.finished; }

    /// Shows a window in place of the last one.
    Tutorial& addOverlay(Ref<Tutorial> overlay);
    void hideOverlay();
    /// A height for the speaker, from -1 at the bottom of the screen to 1 at its top.
    static float screenHeightAt(float fraction);

    TutorialStatus tutorialStatus_;
    BlockGUI blockGUI_;

private:
    Ref<Tutorial> activeOverlay_;
    bool isGone_ = false;
};
