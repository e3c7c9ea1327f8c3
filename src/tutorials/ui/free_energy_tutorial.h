#pragma once

#include "tutorials/ui/level_tutorial.h"

class EnergyPopUp;

/// Teaches the energy refill by giving the first one for nothing. `FreeEnergyDue` tells when.
class MergeTutorial_FreeEnergy final : public LevelTutorial {
public:
    /// On the energy pop-up in its tutorial mode, once it has come to rest.
    static void startTutorial(EnergyPopUp& popUp);

private:
    void start(EnergyPopUp& popUp);
};
