#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_label.h"
#include "app/widgets/gg_button.h"

class MapScene;

/// Halloween's sticker on the map: a countdown to the end, and the candies collected so far.
class HalloweenEventButton : public Component {
public:
    static Ref<HalloweenEventButton> create(SceneObject& parentWidget);
    /// Refreshes the map's sticker, or makes it in the next free sale place while the event runs
    /// and the candy bag is not yet granted.
    static void createOrRefresh(MapScene& map);

    void refreshIcon();

private:
    void onFirstFrame() override;
    void show();
    void hide();
    void setTimer();
    void onEventTimeFinished();
    void onHalloweenButtonClick();

    Child<GGButton> button_{this};
    Child<BackwardTimer> eventTimer_{this};
    Child<CandyLabel> candiesLabel_{this, "candiesLabel"};
};
