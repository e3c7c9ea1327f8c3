#pragma once

#include "tutorials/ui/level_tutorial.h"

class EnergyPopUp;

/// Teaches the energy refill by giving the first one for nothing.
class MergeTutorial_FreeEnergy final : public LevelTutorial {
public:
    /// Asked as the energy pop-up is about to open. True starts the tutorial: the pop-up must open
    /// in its tutorial mode. A player who runs dry too late for it will never get it.
    static bool tryToBegin();
    /// On that pop-up, once it has come to rest.
    static void startTutorial(EnergyPopUp& popUp);

private:
    void start(EnergyPopUp& popUp);
};
