/*
 * Decides whether the free-energy lesson begins now, and records the start in its saved progress.
 * It needs a lesson that can start afresh, exactly zero energy and no unlimited energy.
 */
#include "tutorials/free_energy_due.h"

#include "app/config/game_story.h"
#include "economy/energy/energy_manager.h"
#include "economy/experience/experience_manager.h"
#include "tutorials/tutorial_manager.h"

bool FreeEnergyDue::tryToBegin() {
    TutorialProgress& progress = *TutorialManager::Instance().TutorialFreeEnergy;
    const EnergyManager& energy = EnergyManager::Instance();
    // Unlimited energy disables the refill button, which is the lesson's only way out.
    if (!progress.canStartAfresh() || energy.energyAmount().value() != 0 ||
        energy.isUnlimitedEnergy()) {
        return false;
    }
    // Checked only once energy has run out, so passing the level alone does not close the lesson.
    if (LevelManager::currentLevel() > GameStory::MaxLevelForFreeEnergyTutorial) {
        progress.markAsFinished();
        return false;
    }
    progress.setProgressId(1);
    progress.markAsStarted();
    return true;
}
