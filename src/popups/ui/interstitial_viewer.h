#pragma once

#include "analytics/analytics_types.h"
#include "app/routes/route.h"
#include "app/scenes/in_game_event_info.h"
#include "platform/base/task.h"

/// The game's one way to show an interstitial, which it follows now and then with the offer to
/// remove the ads. Nothing is shown when none is ready, or while a tutorial runs.
namespace InterstitialViewer {

Task<void> showInterstitial(VideoAdReferrer placement, CurrentEvent currentEvent = {});

/// The same as a step of a scene's start routes, or of its in-game routes.
MiniRoute miniRoute(VideoAdReferrer placement);
Route inGameRoute(VideoAdReferrer placement);

/// Whether the interstitial that was just watched is to be followed by the offer.
bool allowDisableAdsPurchase();

} // namespace InterstitialViewer
