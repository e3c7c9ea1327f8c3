#pragma once

#include "app/widgets/gg_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/table.h"

/// Covers the screen, so that a tap anywhere skips what is playing.
class SkipPanel : public Component {
public:
    /// Above everything that is open.
    void showSkipPanel();
    void hide() { skipPanel_->setActive(false); }

    SignalVoid signalOnSkipClick;

private:
    void onCreated() override;

    Child<Panel> skipPanel_{this};
    Child<GGButton> tapToSkipButton_{this, "tapToSkipButton"};
};

/// Keeps its widget just large enough for the one-column grid in it, plus `gridPadding`.
class WidgetSizeFitGrid : public Component {
public:
    void onGridChanged();

private:
    void configure(const Attributes& attributes) override;
    void onLateUpdate() override { onGridChanged(); }

    Child<Widget> widget_{this};
    Child<Grid> grid_{this};
    Insets padding_;
};
