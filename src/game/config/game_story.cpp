/*
 * Ties the friends tutorial to task 9 of "episode-2".
 */
#include "app/config/game_story.h"

#include "app/story/episode_task_id.h"

EpisodeTaskId GameStory::TaskId_FriendsTutorial() {
    return {"episode-2", 9};
}
