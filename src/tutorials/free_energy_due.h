#pragma once

/// When the free-energy lesson is due, which the energy route asks before it opens its pop-up.
namespace FreeEnergyDue {

/// True starts the tutorial, and the energy pop-up must then open in its tutorial mode, which runs
/// the lesson. A player who runs dry too late for it will never get it.
bool tryToBegin();

} // namespace FreeEnergyDue
