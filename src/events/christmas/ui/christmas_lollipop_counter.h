#pragma once

#include "app/prizes/prize_destination.h"
#include "app/widgets/candy_label.h"

#include <optional>

/// The board's lollipop counter: the sled's lollipops fly to it, it follows the balance, and a tap
/// opens the event's pop-up. It shows only while the event runs.
class ChristmasAutoUpdatePrizeDestination final : public AutoUpdatePrizeDestination {
public:
    /// Flies one request's lollipops from there to the counter of the active scene.
    static void flyLollipops(int lollipops, std::optional<Vec2> origin);

private:
    void onFirstFrame() override;
    int getCurrentCount() const override;
    void updateDisplay(int newCount) override;

    Child<CandyLabel> lollipopsLabel_{this, "lollipopsLabel"};
};
