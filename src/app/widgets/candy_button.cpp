/*
 * Draws a button whose main label holds either a caption or a price, depending on its style, with
 * an icon placed beside the text. A new text or quantity leads to a fresh alignment, which
 * measures the printed text, places the icon and shifts the label to make room. The shift in force
 * is remembered, so that it can be replaced or undone.
 */
#include "app/widgets/candy_button.h"

#include "core/text/numbers_format.h"
#include "core/text/translation.h"
#include "platform/render/sprite.h"

#include <array>

REGISTER_COMPONENT(CandyButton);

namespace {

/// By `CandyButton::Background`.
constexpr std::array TONES{"green", "gold", "blue", "rose", "", "grey", "lilac"};

/// A text that takes this much of its label leaves no room to move over for the icon.
constexpr float CROWDED_SHARE = 0.9f;
/// A price without its icon, "Free", is a caption: it takes the width of one, as the buttons
/// with a caption give it.
constexpr float CAPTION_INSET = 0.08f;

} // namespace

void CandyButton::configure(const Attributes& attributes) {
    GGButton::configure(attributes);
    attributes.read("buttonStyle", buttonStyle_);
}

void CandyButton::onCreated() {
    GGButton::onCreated();
    // Kept so that the Custom background can bring back the original look after another tone was
    // set.
    customBackground_ = baseButton()->sprite();
    customOutline_ = label_->outlineColor();
}

void CandyButton::onFirstFrame() {
    // In these styles the icon follows the text's width, so it needs placing even if no text or
    // quantity is ever set from code.
    if (isCoinsOnMainLabel() || buttonStyle_ == CandyButtonStyle::FloatingIconOnly) {
        alignRightIcon();
    }
}

bool CandyButton::isCoinsOnMainLabel() const {
    return buttonStyle_ == CandyButtonStyle::CoinsOnly ||
           buttonStyle_ == CandyButtonStyle::CrystalsOnly;
}

std::string CandyButton::buttonText() const {
    return isCoinsOnMainLabel() ? "" : label_->text();
}

void CandyButton::setButtonText(std::string_view text) {
    if (isCoinsOnMainLabel()) {
        return;
    }
    label_->setText(text);
    if (buttonStyle_ == CandyButtonStyle::FloatingIconOnly) {
        alignRightIcon();
    }
}

void CandyButton::setCoinsQuantity(int quantity) {
    // The new quantity is stored before drawing, because alignRightIcon() reads it to tell whether
    // there is an icon to make room for.
    if (std::exchange(lastLabelCoins_, quantity) == quantity) {
        return;
    }
    if (rightIconPlace_) {
        rightIconPlace_->setActive(quantity != 0);
    }
    drawCoins(quantity);
}

void CandyButton::drawCoins(int quantity) {
    if (isCoinsOnMainLabel()) {
        widenLabelForCaption(quantity == 0);
        label_->setText(quantity == 0 ? Translation::_("Free")
                                      : NumbersFormat::formatLongNumber(quantity));
        alignRightIcon();
    } else if (rightLabel_) {
        rightLabel_->setText(std::to_string(quantity));
    }
}

void CandyButton::alignRightIcon() {
    if (!rightIconPlace_ || lastLabelCoins_ == 0) {
        shiftLabel(0);
        return;
    }
    // The text or anchors may have just changed, so the layout is brought up to date before sizes
    // are measured.
    sceneObject().layOut();
    const float iconSide = rightIconPlace_->height();
    const float textWidth = label_->printedSize().x;
    const bool fits = textWidth < CROWDED_SHARE * label_->width();

    rightIconPlace_->detachAnchors();
    rightIconPlace_->setSize({iconSide, iconSide});
    // With a 40 wide icon and text 100 wide in a 200 label, 100 is under 180, so x is -50 - 2 =
    // -52 and the label shifts by 20. Text 190 wide is crowded: x is -95 - 20 = -115, with no
    // shift.
    rightIconPlace_->setX(-textWidth / 2 - (fits ? 0.05f : 0.5f) * iconSide);
    shiftLabel(fits ? iconSide / 2 : 0);
}

void CandyButton::widenLabelForCaption(bool isCaption) {
    // The shift for an icon moves the anchors too: they are read and set without it.
    shiftLabel(0);
    if (!priceSides_) {
        // Read only once, while the label still has its price layout, since later calls may find
        // the caption's anchors here.
        priceSides_ = {label_->anchor(Side::Left), label_->anchor(Side::Right)};
    }
    const auto [left, right] = *priceSides_;
    if (isCaption == isCaptionWide_ || !left || !right) {
        return;
    }
    isCaptionWide_ = isCaption;
    label_->setAnchor(Side::Left, isCaption ? Anchor{CAPTION_INSET, 0} : left);
    label_->setAnchor(Side::Right, isCaption ? Anchor{1 - CAPTION_INSET, 0} : right);
    label_->updateAnchors();
}

void CandyButton::shiftLabel(float shift) {
    // Moves by the difference from the last shift: going from 0 to 20 moves 20, asking for 20
    // again moves nothing, and 0 moves it back.
    label_->moveBy({shift - std::exchange(labelShift_, shift), 0});
}

void CandyButton::setBackground(Background background) {
    // The enum's number is the index, so TONES must keep the enum's order; at() throws for a value
    // beyond the table.
    const std::string tone = TONES.at(static_cast<size_t>(background));
    const bool isCustom = background == Background::Custom;
    baseButton()->setSprite(isCustom ? customBackground_ : Sprite::get("ui/button_" + tone));

    const Color outline = isCustom ? customOutline_ : Layouts::color(tone + "Lip");
    label_->setOutlineColor(outline);
    if (rightLabel_) {
        rightLabel_->setOutlineColor(outline);
    }
}
