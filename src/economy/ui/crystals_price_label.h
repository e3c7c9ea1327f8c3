#pragma once

#include "platform/ui/widgets.h"

/// A price with a crystal before it, the two centred together.
class CrystalsPriceLabel : public Component {
public:
    void setPrice(int quantity);
    void setText(std::string_view text);

private:
    void onCreated() override;
    void alignCrystalIcon();

    Child<SpriteWidget> iconCrystal_{this, "iconCrystal"};
    Child<Label> labelCrystal_{this, "labelCrystal"};
    Vec2 savedIconPosition_;
    Vec2 savedLabelPosition_;
};
