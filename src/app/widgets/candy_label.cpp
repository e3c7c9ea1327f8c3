/*
 * Looks named text colours up in one table and lets a label take one by name. On creation the
 * label records the text and font size of its layout, and `setLabelEnumColor` puts both back
 * before it colours, so it relies on `onCreated` having run.
 */
#include "app/widgets/candy_label.h"

REGISTER_COMPONENT(CandyLabel);

namespace {

using enum CandyLabel::LabelColor;

/// Those that are not white.
constexpr std::pair<CandyLabel::LabelColor, Color> COLORS[] = {
    {PopUpLabelColor, Color::fromRgb(0x334347)},
    {PopUpHighlightColor, Color::fromRgb(0x4C5866)},
    {PopUpLightColor, Color::fromRgb(0xF6FB2A)},
    {CoinsPopUpColorHelper, Color::fromRgb(0x005380)},
    {CoinsPopUpColor, Color::fromRgb(0xFD06BB)},
    {ColorWin, Color::fromRgb(0x008600)},
    {ColorLose, Color::fromRgb(0xC50069)},
    {ScorePanelColor, Color::fromRgb(0xFDF9CA)},
    {ScorePanel_ScoreColor, Color::fromRgb(0x9C0C08)},
    {OpenLevelLight, Color::fromRgb(0x037898)},
    {OpenLevelDark, Color::fromRgb(0x0097C0)},
    {OpenLevelMeLight, Color::fromRgb(0xE51B87)},
    {OpeneLevelMeDark, Color::fromRgb(0xC50069)},
    {CandyLabelStars, Color::fromRgb(0xFFCF00)},
    {Dialog_Skip, Color::fromRgb(0xCFB161)},
    {RightPanelColor, Color::fromRgb(0xCC5911)},
    {BlueColor, Color::fromRgb(0x0076C7)},
    {TaskProgressColor, Color::fromRgb(0x5F972C)},
    {DarkBrownColor, Color::fromRgb(0x7C1E28, 244 / 255.0f)},
    {CrystalColor, Color::fromRgb(0x46B5D3)},
    {EditNameLabel, Color::fromRgb(0x8A4921)},
};

} // namespace

std::optional<Color> CandyLabel::getColor(LabelColor labelColor) {
    if (labelColor == CustomColor) {
        return std::nullopt;
    }
    for (const auto& [name, color] : COLORS) {
        if (name == labelColor) {
            return color;
        }
    }
    // A name without a row, such as `SceneLabelColor`, comes out white. `CustomColor` gave nothing
    // above, so a caller can tell white from a colour to be left alone.
    return Color();
}

Color CandyLabel::getColorNotNull(LabelColor labelColor) {
    return getColor(labelColor).value_or(Color());
}

void CandyLabel::onCreated() {
    labelText_ = uilabel().textKey().empty() ? uilabel().text() : uilabel().textKey();
    labelMaxFontSize_ = uilabel().fontSize();
}

void CandyLabel::setLabelEnumColor(LabelColor labelColor) {
    // Overwrites whatever `setText` has shown since, so a new text has to be set after this call.
    // `CustomColor` resets the text and size too, and spares just the colour.
    uilabel().setText(labelText_);
    uilabel().setFontSize(labelMaxFontSize_);
    if (const std::optional<Color> color = getColor(labelColor)) {
        uilabel().setColor(*color);
    }
}
