#pragma once

#include "app/scenes/in_game_event_info.h"
#include "platform/base/callback.h"

/// Shows the energy pop-up on the active scene and carries out what the player picks there. Only
/// one runs at a time. The callback is called once, and always with false.
namespace EnergyRoute {

/// For a tap on the energy counter.
void startShowEnergyPopUpRoute(const CurrentEvent& newCurrentEvent,
                               Callback<void(bool)> callback = {});
/// For a tap on a generator that could not be paid.
void startNotEnoughEnergyRoute(const CurrentEvent& newCurrentEvent,
                               Callback<void(bool)> callback = {});

} // namespace EnergyRoute
