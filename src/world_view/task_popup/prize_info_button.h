#pragma once

#include "app/widgets/gg_button.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "platform/base/weak.h"

/// A picture of a prize that opens and closes a bubble with what is in it.
class PrizeInfoButton : public Component {
public:
    using Alignment = PrizeViewersInfoWidget::Alignment;

    /// The bubble replaces whatever `infoWidgetPlace` holds, so that only one is open at a time.
    void init(TransactionItems items, SceneObject& infoWidgetPlace,
              Alignment alignment = Alignment::Center);
    const TransactionItems& items() const { return items_; }

private:
    void configure(const Attributes& attributes) override;
    void showPrizes();

    Child<GGButton> button_{this};
    TransactionItems items_;
    Weak<SceneObject> infoWidgetPlace_;
    Weak<PrizeViewersInfoWidget> infoWidget_;
    Alignment alignment_ = Alignment::Center;
    Vec2 infoWidgetOffset_;
    /// The shared template of the bubble: by default it hangs below the button.
    std::string bubbleTemplate_ = "prizeInfoBubble";
};
