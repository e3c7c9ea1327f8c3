/*
 * Fills the event's task list from its JSON file of chains.
 */
#include "events/episode/zodidavid_iveda_tasks_list.h"

void ZodidavidIvedaEpisodeEventTasksList::buildTasks() {
    readChains(FILE);
}
