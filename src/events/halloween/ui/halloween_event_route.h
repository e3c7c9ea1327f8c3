#pragma once

#include "app/prizes/transaction_item.h"
#include "core/callbacks/callbacks.h"

#include <optional>

class CandyBagOfferPopUp;
class GameScene;
struct MiniRouteParams;

/// Halloween's initial gift on the map, and the gift pop-up that shows every Halloween reward.
namespace HalloweenBonusGiftRoute {

/// The map's start route. A candy bag that was paid for and not yet granted is granted first.
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
/// The gift pop-up with these items, or with the initial gift; the callback runs when it closes,
/// or at once if it cannot open.
void showPopup(GameScene& scene, std::optional<TransactionItems> rewards, CallbackVoid callback);

} // namespace HalloweenBonusGiftRoute

/// Halloween's sticker and pop-ups on the map, and the candy bag's purchase.
namespace HalloweenEventRoute {

/// The map's start route.
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
/// The event pop-up, or the candy bag once every stage is collected, or nothing; the start route
/// opens the event pop-up by itself once a process, and again while stages wait. The callback
/// runs once, when what opened has hidden.
void openPopUp(CallbackVoid callback, bool forceOpenPopup);
/// The candy bag, unless it was granted already; then only the callback runs.
void openOfferPopup(CallbackVoid callback);
void onBuyCandyBagPopUpClick(CandyBagOfferPopUp& offerPopUp);
/// Grants a paid candy bag, if one waits, and shows it; the callback runs when that is done.
void grantPaidCandyBag(GameScene& scene, CallbackVoid callback);

} // namespace HalloweenEventRoute
