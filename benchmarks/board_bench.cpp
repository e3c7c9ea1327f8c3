#include "support/random_player.h"
#include "targets.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Point FROM{0, 2, 0};
constexpr Point TO{1, 2, 0};

/// Both floors without clouds, and every cell taken, many by generators whose timers run.
void fill(OpenBoard& board) {
    constexpr const char* ITEMS[] = {"makeup-item:2", "shoes-creator:3", "spa-item:1",
                                     "hats-item:3", "clothes-creator:4"};
    board.unlockClouds();
    size_t index = 0;
    for (MergeCell& cell : board.table()) {
        if (board.mechanics().getCell(cell.coordinates)) {
            board.put(cell.coordinates, ITEMS[index++ % std::size(ITEMS)]).remainingItems = 0;
        }
    }
    board.mechanics().onMoveMade();
}

/// With its after-move pass and its save.
void BoardMerge(benchmark::State& state) {
    LoadedGame game;
    LoadedGame::setPlayerLevel(60);
    OpenBoard board;
    fill(board);
    for (auto _ : state) {
        // The frame in between lets the background write of the last save end.
        state.PauseTiming();
        game.runFrames();
        for (const Point point : {FROM, TO}) {
            board.table().getCell(point)->content =
                MergeRules::createCellContent(itemOf("makeup-item:1"));
        }
        state.ResumeTiming();
        board.drop(FROM, TO);
    }
}
BENCHMARK(BoardMerge)->Unit(benchmark::kMillisecond);

void BoardIdleTick(benchmark::State& state) {
    LoadedGame game;
    LoadedGame::setPlayerLevel(60);
    OpenBoard board;
    fill(board);
    board.select(TO);
    for (auto _ : state) {
        board.runner().onUpdate();
    }
}
BENCHMARK(BoardIdleTick)->Unit(benchmark::kMicrosecond);

/// Too long for the unit tests; it fails when an invariant breaks.
void BoardRandomMoves(benchmark::State& state) {
    LoadedGame game;
    RandomPlayer player(game, 1);
    for (auto _ : state) {
        try {
            player.play(100'000);
        } catch (const std::runtime_error& error) {
            failRun(state, "BoardRandomMoves", error.what());
        }
    }
    state.counters["effective"] = player.effectiveMoves();
}
BENCHMARK(BoardRandomMoves)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
