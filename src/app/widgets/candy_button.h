#pragma once

#include "app/widgets/gg_button.h"
#include "platform/base/named_enum.h"
#include "platform/ui/label.h"

#include <optional>
#include <utility>

NAMED_ENUM(CandyButtonStyle, TitleOnly = 1, TitleWithCoins, CoinsOnly, CrystalsOnly,
           TitleWithLeftIcon, SocialButton, Custom, FloatingIconOnly, TitleWithWatchVideo,
           TitleWithTicket, TitleWithStars, TitleOnlyBold);

/// A glossy button that shows a caption, a price, or both.
class CandyButton : public GGButton {
public:
    enum class Background {
        /// Green.
        PrimaryColor,
        /// Gold.
        SecondaryColor,
        /// Blue.
        SocialColor,
        /// Rose.
        ThirdColor,
        /// What the layout gave it.
        Custom,
        /// Grey, although it still takes clicks.
        DisabledColor,
        /// Lilac.
        FourthColor,
    };

    /// Empty for a button that shows only a price.
    std::string buttonText() const;
    /// Shown as it is. Ignored by a button that shows only a price.
    void setButtonText(std::string_view text);
    /// Shows a price; 0 has no icon, and reads "Free" where the price stands alone.
    void setCoinsQuantity(int quantity);
    bool isCoinsOnMainLabel() const;
    /// Changes its colour, along with the outline of its texts.
    void setBackground(Background background);
    /// Puts the icon just before the main text.
    void alignRightIcon();

    Label& label() const { return *label_; }
    // Each of these is null where the layout has none.
    Label* rightLabel() const { return rightLabel_.get(); }
    SpriteWidget* leftIconPlace() const { return leftIconPlace_.get(); }
    SpriteWidget* rightIconPlace() const { return rightIconPlace_.get(); }

protected:
    void configure(const Attributes& attributes) override;
    void onCreated() override;
    void onFirstFrame() override;

private:
    void drawCoins(int quantity);
    /// A price keeps room for its icon at both sides; a caption in its place needs none. Leaves
    /// the label unshifted, for `alignRightIcon`.
    void widenLabelForCaption(bool isCaption);
    void shiftLabel(float shift);

    Child<Label> label_{this, "label"};
    OptionalChild<Label> rightLabel_{this, "rightLabel"};
    OptionalChild<SpriteWidget> leftIconPlace_{this, "leftIcon"};
    OptionalChild<SpriteWidget> rightIconPlace_{this, "rightIcon"};
    CandyButtonStyle buttonStyle_ = CandyButtonStyle::TitleOnly;
    Ref<Sprite> customBackground_;
    Color customOutline_;
    std::optional<int> lastLabelCoins_;
    float labelShift_ = 0;
    /// The label's left and right anchors as the layout gave them for a price.
    std::optional<std::pair<std::optional<Anchor>, std::optional<Anchor>>> priceSides_;
    bool isCaptionWide_ = false;
};
