/*
 * Refits the crystal to the printed text after each change of the text, since both its height and
 * its place follow from the size of that text.
 */
#include "economy/ui/crystals_price_label.h"

#include "core/text/numbers_format.h"

#include <cmath>

REGISTER_COMPONENT(CrystalsPriceLabel);

void CrystalsPriceLabel::setPrice(int quantity) {
    setText(NumbersFormat::formatLongNumber(quantity));
}

void CrystalsPriceLabel::setText(std::string_view text) {
    labelCrystal_->setText(text);
    alignCrystalIcon();
}

void CrystalsPriceLabel::onCreated() {
    savedIconPosition_ = iconCrystal_->position();
    savedLabelPosition_ = labelCrystal_->position();
    alignCrystalIcon();
}

void CrystalsPriceLabel::alignCrystalIcon() {
    const Vec2 text = labelCrystal_->printedSize();
    const float icon = text.y * 1.2f;
    iconCrystal_->setHeight(std::trunc(icon));
    // Offsets start from the saved position, so repeated calls do not add up. Text of 100 by 20
    // gives icon 24: the label moves 12 right, the crystal to x -63.2.
    labelCrystal_->setPosition(savedLabelPosition_ + Vec2{icon * 0.5f, text.y * -0.1f});
    iconCrystal_->setPosition(
        {text.x * -0.5f + icon * -0.55f, savedIconPosition_.y + text.y * 0.08f});
}
