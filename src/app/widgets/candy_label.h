#pragma once

#include "framework/ui/tessel_label.h"
#include "platform/ui/label.h"

/// The game's label: a `<label>` that knows the named text colours.
class CandyLabel : public TesselLabel {
public:
    enum class LabelColor {
        PopUpLabelColor = 0,
        SceneLabelColor = 1,
        PopUpHighlightColor = 2,
        PopUpLightColor = 3,
        CoinsPopUpColorHelper = 4,
        CoinsPopUpColor = 5,
        ColorWin = 6,
        ColorLose = 7,
        ScorePanelColor = 100,
        ScorePanel_ScoreColor = 101,
        OpenLevelLight = 150,
        OpenLevelDark = 151,
        OpenLevelMeLight = 152,
        OpeneLevelMeDark = 153,
        CandyLabelCoins = 160,
        CandyLabelStars = 170,
        Dialog_HeroName = 301,
        Dialog_Text = 302,
        Dialog_Skip = 303,
        PlayButtonColor = 400,
        RightPanelColor = 450,
        BlueColor = 500,
        TaskProgressColor = 550,
        DarkBrownColor = 575,
        CrystalColor = 600,
        EditNameLabel = 625,
        CustomColor = 10000,
    };

    /// Nothing for `CustomColor`.
    static std::optional<Color> getColor(LabelColor labelColor);
    /// White for `CustomColor`.
    static Color getColorNotNull(LabelColor labelColor);

    std::string text() const override { return uilabel().text(); }
    /// Shown as it is.
    void setText(std::string_view text) override { uilabel().setText(text); }
    void setColor(Color color) { uilabel().setColor(color); }
    /// The colour of its outline.
    void setEffectColor(Color color) { uilabel().setOutlineColor(color); }
    /// Also goes back to the text and the font size that the layout gave it.
    void setLabelEnumColor(LabelColor labelColor);

    /// The text that the layout gave it, untranslated.
    const std::string& getLabelText() const { return labelText_; }
    Label& uilabel() const { return baseLabel(); }

private:
    void onCreated() override;

    std::string labelText_;
    float labelMaxFontSize_ = 0;
};
