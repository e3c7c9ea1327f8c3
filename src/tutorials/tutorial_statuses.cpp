/*
 * Carries the whole finished set as the parameters of the action, and writes the same set into the
 * player record.
 */
#include "tutorials/tutorial_statuses.h"

#include "backend/player/merge_player.h"
#include "backend/player/section_definition.h"

JSONObject TutorialStatusSaveAction::getActionParams() const {
    return {{"tutorialStatuses", tutorialStatuses}};
}

void TutorialStatusSaveAction::updatePlayer(MergePlayer& player) {
    *player.tutorialStatuses = tutorialStatuses;
}

// Explicit instantiation, which emits the section's members for this type here.
template class Section<AllTutorialStatuses>;
