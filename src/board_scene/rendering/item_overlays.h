#pragma once

#include <optional>

#include "board/model/merge_cell_content.h"
#include "platform/scene/component.h"

class ProgressBar;
class SkeletonWidget;
class SpriteWidget;
class StateLayout;
enum class ItemRequirementState;
struct MergeSceneTheme;

// The marks that tell the state of a content. Their templates are in cell_content.xml. Each is
// sized as a share of the board's item width, whatever the size of the cell.

/// A bar that fills as a timer runs, hidden while there is none.
class TimeConstraintWidget : public Component {
public:
    static constexpr float SIZE_SCALE = 0.8f;

    void setConstraint(const std::optional<TimeConstraintInfo>& constraint);
    bool hasConstraint() const { return lastConstraint_.has_value(); }

private:
    void onCreated() override;
    void onUpdate() override;
    void fill();

    Child<ProgressBar> progressBar_{this, "progressBar"};
    std::optional<TimeConstraintInfo> lastConstraint_;
};

/// The flash of a producer that is ready, and the mark of one that costs energy.
class EnergyOverlayWidget : public Component {
public:
    static constexpr float SPRITE_SCALE = 1;

    void startEnergyAnimation();
    void startProduceAnimation();
    void stopAnimations();

private:
    Child<SceneObject> mark_{this, "energyMark"};
    Child<SkeletonWidget> energyAnimation_{this, "energyAnimation"};
    bool isAnimating_ = false;
};

/// A mark that steps aside while its content is in the air.
class FadingOverlayWidget : public Component {
public:
    /// Gives it the theme's mixer tile and mixer mark.
    void setMixerTheme(const MergeSceneTheme& theme);
    void setWidgetVisible(bool isVisible);

private:
    Child<SpriteWidget> mixerBackground_{this, "mixerBackground"};
    Child<SpriteWidget> mixerSprite_{this, "mixerSprite"};
};

/// Marks an item that a task or a mixer needs.
class TaskItemOverlayWidget : public FadingOverlayWidget {
public:
    static constexpr float SIZE_SCALE = 0.8f;

    void setState(ItemRequirementState state, bool isBubble);

private:
    Child<StateLayout> widgetLayout_{this};
};

/// Marks a mixer that waits to be fed.
class MixerItemOverlayWidget : public FadingOverlayWidget {
public:
    static constexpr float SIZE_SCALE = 0.8f;
};

/// The bubble around an item on offer.
class BubbleWidget : public Component {
public:
    void setVideoBubble(bool isVideoOnly);

private:
    void onFirstFrame() override;

    Child<SceneObject> bubble_{this, "bubble"};
    Child<SceneObject> videoIcon_{this, "videoIcon"};
};

/// On a locked chest: a pin while it can be started, a lock while another one is opening.
class ClosedChestWidget : public Component {
public:
    static constexpr float SIZE_SCALE = 0.8f;

    void togglePin(bool isVisible);
    void toggleLock(bool isVisible);

private:
    Child<SceneObject> pin_{this, "pin"};
    Child<SceneObject> lock_{this, "lock"};
};
