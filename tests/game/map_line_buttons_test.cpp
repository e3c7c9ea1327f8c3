#include "core/loading/loading_task.h"
#include "game/map/choose_level_scene.h"
#include "support/loaded_game.h"
#include "world/content/episode_info.h"
#include "world/content/world_holder.h"
#include "world/task_manager.h"

namespace {

/// The map's buttons to the lines beside the main story, which wait for their episodes.
class MapLineButtonsTest : public LoadedGameTest {
protected:
    /// Gives the line a copy of a story's episode; the next log-in builds the line with it.
    void giveEpisode(Ref<EpisodesTasksCollection>& line, std::string id) {
        packages_.push_back(makeRef<EpisodePackage>(std::move(id)));
        line =
            makeRef<EpisodesTasksCollection>(std::vector{EpisodeInfo::create(*packages_.back())});
    }

    /// Whether the map that shows this line shows the button.
    bool isShownOn(const Ref<WorldTaskController>& line, std::string_view button) {
        await(LoadingTasksExtensions::executeTask(
            ChooseLevelScene::getLoadingTask({.taskController = line})));
        runFrames();
        return ChooseLevelScene::active()->sceneObject().get(button).isActiveInTree();
    }

private:
    std::vector<Ref<EpisodePackage>> packages_;
};

TEST_F(MapLineButtonsTest, TheEventButtonShowsOnTheMapOfEveryLine) {
    // At level 7 the avatar's line is open, and the event's line still locked.
    WorldHolder& world = WorldHolder::Instance();
    giveEpisode(world.avatarTasksCollection, "episode-1");
    giveEpisode(world.zodidavidIvedaTasksCollection, "episode-2");
    setPlayerLevel(7);
    logInAgain();
    const TaskManager& hub = TaskManager::Instance();
    ASSERT_TRUE(hub.avatarTasks()->isTasksActive());

    EXPECT_TRUE(isShownOn(hub.mainTasks(), "zodidavidIvedaButton"));
    // That line's map has no button to the side story, but the event's button is its own.
    EXPECT_FALSE(isShownOn(hub.avatarTasks(), "ravavizoVidoButton"));
    EXPECT_TRUE(isShownOn(hub.avatarTasks(), "zodidavidIvedaButton"));
}

} // namespace
