#pragma once

#include "core/callbacks/signal.h"
#include "framework/time/backend_time.h"
#include "platform/ui/widgets.h"

class GGButton;
class IMapTask;
class WorldTaskController;

// Small widgets for the map's templates (layouts/map/map_widgets.xml). No screen has one at
// present.

/// A pin for one task, which opens the task pop-up and shows whether the task can be finished.
class TaskPinViewer : public Component {
public:
    TaskPinViewer();
    ~TaskPinViewer() override;

    void init(const Ref<WorldTaskController>& taskController, const Ref<IMapTask>& task);
    void remove() { sceneObject().destroy(); }

private:
    Child<GGButton> button_{this};
    Child<StateLayout> states_{this};
};

/// An arrow that fades in while its bar fills, over the setting `duration`.
class EditingArrow : public Component {
private:
    void configure(const Attributes& attributes) override;
    void onFirstFrame() override;
    void onUpdate() override;
    void show();

    Child<SceneObject> background_{this, "background"};
    Child<SceneObject> hover_{this, "hover"};
    Child<ProgressBar> progress_{this};
    float duration_ = 0.5f;
    float elapsed_ = 0;
};

/// A label that counts down to a server time.
class TextTimer : public Component {
public:
    void setTimeEnd(BackendTime time);

    /// Once, unless the setting `autoFinish` is off.
    SignalVoid signalTimeIsUp;

private:
    void configure(const Attributes& attributes) override;
    void onEnabled() override;
    void onDisabled() override;
    void refresh();

    Child<Label> targetLabel_{this};
    bool autoFinish_ = true;
    BackendTime endTime_;
};
