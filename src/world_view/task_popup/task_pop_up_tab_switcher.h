#pragma once

#include "app/widgets/tab_button.h"
#include "platform/ui/widgets.h"

/// The pages of the task pop-up, from left to right.
NAMED_ENUM(TaskPopUpTabType, Tasks, Episodes, Events);

/// The tab bar of the task pop-up.
class TaskPopUpTabSwitcher : public Component {
public:
    TabSwitcher& tabSwitcher() const { return *tabSwitcher_; }
    TabButton& getTabButton(TaskPopUpTabType tabType) const {
        return buttonsTable_->get<TabButton>("tab" + enumName(tabType));
    }

private:
    Child<TabSwitcher> tabSwitcher_{this};
    Child<Table> buttonsTable_{this, "tabBar"};
};
