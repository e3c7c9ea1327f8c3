#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/task.h"

/// Offers to remove the ads, as after an interstitial.
namespace TurnOffAdsRoute {

/// Only to a player who gets interstitials and has seen one.
bool canDisableAds();
/// On the active scene. Calls back when the pop-up has hidden.
void showPopUp(CallbackVoid callback);
/// Shows it if `canDisableAds`.
Task<void> startRoute();

} // namespace TurnOffAdsRoute
