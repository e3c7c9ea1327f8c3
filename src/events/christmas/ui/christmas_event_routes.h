#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"

class GameScene;
struct ChristmasEventReward;
struct MiniRouteParams;
struct TransactionBenefit;

/// The map's start route that shows the event's initial gift, once.
namespace ChristmasInitialGiftRoute {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
/// The reward pop-up in the event's look; its continue calls back, and `onDropped` when it could
/// not open.
void showPopUp(GameScene& scene, const TransactionBenefit& benefit, CallbackVoid callback,
               CallbackVoid onDropped = {});

} // namespace ChristmasInitialGiftRoute

/// The map's start route that puts up the sticker and opens the event's pop-up while the player
/// can buy something, or has a stage reward waiting.
namespace ChristmasEventRoute {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
/// Forced, it opens whatever the player can afford. The callback comes once, when the player has
/// closed the pop-up, or at once when none opens.
void openPopUp(CallbackVoid callback, bool forceOpenPopup);
/// The reward pop-up in the event's look for a stage reward, saying which stage it is: the
/// continue calls back.
void showStageReward(GameScene& scene, const ChristmasEventReward& reward, CallbackVoid callback);

} // namespace ChristmasEventRoute
