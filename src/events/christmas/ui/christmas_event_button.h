#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/gg_button.h"

class MapScene;

/// The Christmas sticker on the map: the time left of the event, and the way into its pop-up.
class ChristmasEventButton final : public Component {
public:
    /// From the sticker template "ChristmasEvent", in that place.
    static Ref<ChristmasEventButton> create(SceneObject& parentWidget);
    /// Refreshes the map's sticker, or makes one in the next free place while the event runs for
    /// the player.
    static void createOrRefresh(MapScene& map);
    /// The same among the stickers under that object, with their next free place.
    static void createOrRefresh(SceneObject& stickers,
                                const Callback<SceneObject*()>& nextFreePlace);

    /// Shown while the event runs for the player, hidden otherwise.
    void refreshButton();

private:
    void onFirstFrame() override;
    void show();
    void hide();
    void setTimer();
    static void onButtonClick();
    static bool isRunningForPlayer();

    Child<GGButton> button_{this};
    Child<BackwardTimer> eventTimer_{this};
};
