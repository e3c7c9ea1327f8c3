#pragma once

#include "framework/ui/tab_switcher.h"

/// A page of the task pop-up, or of one of its tabs.
class TaskPopUpPage : public PopUpTab {
public:
    /// Pages are drawn in their place in the pop-up, and need no layer of their own.
    void setDepth(int) final {}
    void onShow() override { sceneObject().setActive(true); }
    void onHide() override { sceneObject().setActive(false); }
};
