#pragma once

#include "app/widgets/gg_button.h"
#include "platform/ui/label.h"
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

/// Widens its ribbon, about its middle, until the label in it shows its text on one line at full
/// size, up to `maxWidth` in its own units (by default, as wide as what holds it) and clear of the
/// sibling named by `clearOf` while that shows. A title that is still too long for one line, and
/// whose label may take two, takes them at full size: the ribbon grows upwards for the second,
/// its lower edge staying where the layout put it. It never makes the ribbon smaller than the
/// layout did.
class RibbonFitsTitle : public Component {
private:
    void configure(const Attributes& attributes) override;
    void onLateUpdate() override;
    /// How much wider the ribbon must be than the layout made it.
    float extraWidth(float layoutWidth) const;
    /// How much taller the ribbon must be for the title's two lines.
    float extraHeight() const;
    float holderWidth() const;
    float clearWidth() const;
    void widen(float extra);
    void raise(float extra);

    Child<Widget> ribbon_{this};
    Child<Label> title_{this};
    float maxWidth_ = 0;
    std::string clearOf_;
    float extra_ = 0;
    float raised_ = 0;
    std::string fittedText_;
};
