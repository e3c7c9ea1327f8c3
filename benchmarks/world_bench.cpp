#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "core/loading/loading_task.h"
#include "game/map/choose_level_scene.h"
#include "platform/render/canvas.h"
#include "platform/ui/ui_root.h"
#include "support/loaded_game.h"
#include "support/open_board.h"
#include "task_catalog/tasks_list.h"
#include "world/board_tasks/board_tasks_controller_base.h"
#include "world/board_tasks/player_board_tasks.h"
#include "world/content/episode_info.h"
#include "world/progress/player_worlds.h"
#include "world/progress/world_actions.h"
#include "world/task_manager.h"

#include <benchmark/benchmark.h>

namespace {

WorldTaskController& mainLine() {
    return *TaskManager::Instance().mainTasks();
}

void finishMapTasks() {
    for (const Ref<SerTask>& task : mainLine().allTasks().allTasksList()) {
        const int serverId = task->serverIds.empty() ? CompletedTask::ServerId_Done
                                                     : task->serverIds.front().serverId;
        ApiPendingActions::Instance().addAction(
            makeRef<ApproveTaskAction>(task->fullTaskId, serverId, false));
    }
}

void finishBoardTasks(int count) {
    LoadedGame::setPlayerLevel(44);
    while (mainLine().completedBoardTasks() < count) {
        const auto task = mainLine().activeLevelTasks().value().front().as<LevelTask>();
        PlayerBoardTasks& record =
            getOrCreateBoardTasks(*LocalApi::Instance().currentPlayer(), TasksList::TASKS_ID);
        record.getChainState(task->chainId).completedTasks =
            TasksList::getPackage().getTasksInChain(task->chainId);
        BoardTasksControllerBase::saveOnBackend(record, false);
    }
}

/// A move tells the task controllers of a new player record and of a changed board. Every other
/// manager hears of the record too, so this is an upper bound. The argument is the tasks finished.
void TasksAfterAMove(benchmark::State& state) {
    LoadedGame game;
    if (state.range(0) > 0) {
        finishBoardTasks(static_cast<int>(state.range(0)));
        finishMapTasks();
        game.sync();
    }
    for (auto _ : state) {
        LocalApi::Instance().updatePlayer(LocalApi::Instance().currentPlayer());
        TaskManager::Instance().onPlayerUpdated(*Api::Instance().currentPlayer());
        mainLine().refreshTasksRequirements();
    }
}
BENCHMARK(TasksAfterAMove)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

/// A whole merge on the main board and the frame after it, with every listener, the task
/// controllers among them. The argument is the tasks finished. Under a profiler, the samples in
/// the task controllers divided by the iterations bound what they add to a move.
void MoveWithTasks(benchmark::State& state) {
    constexpr Point FROM{0, 2, 0};
    constexpr Point TO{1, 2, 0};
    LoadedGame game;
    if (state.range(0) > 0) {
        finishBoardTasks(static_cast<int>(state.range(0)));
        finishMapTasks();
        game.sync();
    }
    OpenBoard board;
    for (auto _ : state) {
        state.PauseTiming();
        game.runFrames();
        for (const Point point : {FROM, TO}) {
            board.put(point, "makeup-item:1");
        }
        state.ResumeTiming();
        board.drop(FROM, TO);
        game.runFrames();
    }
    state.counters["offered"] = static_cast<double>(mainLine().activeLevelTasks().value().size());
}
BENCHMARK(MoveWithTasks)->Arg(0)->Arg(1000)->Iterations(2000)->Unit(benchmark::kMillisecond);

/// A finished episode with its hero, up to the list of quads. The argument is its place in the
/// line.
void FinishedRoomFrame(benchmark::State& state) {
    LoadedGame game;
    finishMapTasks();
    game.await(LoadingTasksExtensions::executeTask(ChooseLevelScene::getLoadingTask(
        {.worldRenderingParams =
             WorldRenderingParams{.episodeInfo = mainLine().getAllEpisodes().at(state.range(0))},
         .customRoute = [](MapScene&) {}})));
    game.runFor(2);
    Canvas canvas;
    for (auto _ : state) {
        game.runFrames();
        canvas.begin(UiRoot::REFERENCE_SIZE);
        UiRoot::draw(canvas);
    }
    state.counters["quads"] = static_cast<double>(canvas.vertices().size() / 4);
}
BENCHMARK(FinishedRoomFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
