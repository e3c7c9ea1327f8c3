#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"
#include "platform/scene/state_layout.h"

class ITask;

/// One task of the story's line by itself: the items that it asks for, and those that it pays.
class OneTaskPopUp : public PopUp {
public:
    static void createPopUp(Ref<ITask> task, Callback<void(OneTaskPopUp&)> callback = {});

private:
    void init(Ref<ITask> task);
    void onTaskDoClick();
    Task<void> finishTask();

    Child<Label> taskNameLabel_{this, "taskName"};
    Child<SceneObject> requirementViewers_{this, "requirements"};
    Child<SceneObject> prizeViewers_{this, "prizes"};
    Child<StateLayout> buttonMode_{this, "buttons"};
    Child<CandyButton> doItButton_{this, "doIt"};
    Ref<ITask> task_;
};
