#pragma once

#include "app/routes/route.h"
#include "app/scenes/pop_up.h"

class EpisodeInfo;
class GGButton;

/// Announces the side story's newest episode.
class EventNewEpisodePopup : public PopUp {
public:
    void init(const EpisodeInfo& episode);

    SignalVoid signalOnGoClick;

private:
    Child<SpriteWidget> picture_{this, "picture"};
    Child<Label> description_{this, "description"};
    Child<GGButton> goButton_{this, "goButton"};
};

namespace EventNewEpisodePopupRoute {
/// The map's last start route, tried once in a process.
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
/// Whether the side story's current episode is to be announced. It is asked once for each episode,
/// which it records.
bool showPopUpCondition();
} // namespace EventNewEpisodePopupRoute
