#pragma once

#include "app/prizes/prize_destination.h"
#include "core/callbacks/signal.h"
#include "platform/ui/widgets.h"

struct EpisodeTheme;

/// The map's way to the board. It shows the player's level, and an arrow points new players to it.
class PlayButton : public PrizeDestination {
public:
    void showArrowToNewPlayer();
    void hideArrow();
    /// Keeps its own picture if the theme has none.
    void setSpriteFromThem(const EpisodeTheme& theme);

    /// Carries the level shown.
    Signal<int> signalOnLevelClick;

private:
    static constexpr int LAST_LEVEL_WITH_ARROW = 3;

    void onFirstFrame() override;
    bool canRequestDestination() const override { return false; }

    Child<Label> labelLevelNumber_{this, "labelLevelNumber"};
    Child<SceneObject> arrow_{this, "arrow"};
};
