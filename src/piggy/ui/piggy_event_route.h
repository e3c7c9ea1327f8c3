#pragma once

#include "core/callbacks/callbacks.h"

#include <cstdint>

class GameScene;
struct MiniRouteParams;

/// The Gems Bank on the map: starting a bank, showing it from time to time, buying it with the
/// special offer that follows, and paying a bought bank out.
namespace PiggyEventRoute {

inline constexpr int64_t MIN_FULL_BANK_POPUP_INTERVAL = 300'000;
inline constexpr const char* STORAGE_PIGGY_POPUP_SHOWN_TIME = "piggyLastTimePopUpShown";

/// The map's start route.
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
bool isTimeToShowPopUp();
/// Pays a bought bank out, or else opens the bank.
void startRoute(CallbackVoid callback);
/// Pays a bought bank out; otherwise calls back at once.
void openPiggyEventImmediately(CallbackVoid callback);
void openPopUp(CallbackVoid callback);
/// The route's callback comes at the end of the whole chain: payout, special offer, and its own.
void buyPiggyBank(CallbackVoid callback, bool isSpecialOfferPopUp,
                  CallbackVoid methodBeforeSuccess);
void openSpecialOfferPopUp(CallbackVoid callback);
void openOnSurePopUp(CallbackVoid callback);

} // namespace PiggyEventRoute

/// Opens the bank in its reward mode, where it pays the bought crystals by itself.
namespace PiggyEventFinishRoute {

void openPopUp(CallbackVoid callback);
void startRoute(CallbackVoid callback);

} // namespace PiggyEventFinishRoute
