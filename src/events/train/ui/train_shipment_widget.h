#pragma once

#include "app/widgets/gg_button.h"
#include "board_scene/tasks/tasks_view_widget.h"
#include "platform/ui/widgets.h"

/// The deliveries' button on the board's task panel. From the first track's level on it shows what
/// waits: a truck back with its prizes, a truck that can be sent, or how many trailers the board
/// can fill.
class TrainShipmentWidget : public TasksViewWidget {
public:
    /// Right after the pending reward.
    static constexpr int WIDGET_ORDER = 999'999;

    int order() const override { return WIDGET_ORDER; }
    GGButton& trainTasksButton() const { return *trainTasksButton_; }

private:
    /// Shows or hides itself by the player's level, and keeps its badge up to date.
    void onInit() override;
    void refresh();

    Child<GGButton> trainTasksButton_{this, "trainTasksButton"};
    Child<StateLayout> checkbox_{this, "checkbox"};
    Child<Label> readyCount_{this, "readyCount"};
};
