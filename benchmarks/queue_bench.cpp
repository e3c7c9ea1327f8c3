#include "backend/pending/api_pending_actions.h"
#include "backend/player/player.h"
#include "economy/wallet/player_balances.h"
#include "platform/base/background.h"
#include "platform/device/http.h"
#include "support/loaded_game.h"
#include "support/open_board.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Point FROM{0, 2, 0};
constexpr Point TO{1, 2, 0};

/// Coins picked up while offline: an action that nothing replaces, so each one stays queued.
class PickedUpCoins : public PendingAction {
public:
    std::string_view actionId() const override { return "economics.balances.add"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"amount", 5}, {"currency", "coins"}}; }
    void updatePlayer(Player& player) override {
        player.coreData.balances->addToBalance("coins", 5);
    }
};

/// A merge on the main board with its save, the part on the worker threads included, with this many
/// actions queued by playing offline. Its cost must not grow with them. The frames in between stay
/// out of the figure, since every fifteen seconds one of them tries to send the whole queue.
void MoveWithActionsQueued(benchmark::State& state) {
    LoadedGame game;
    Http::setConnectivity(Http::Connectivity::Offline);
    OpenBoard board;
    std::vector<Ref<PendingAction>> pickedUp;
    for (int64_t i = 0; i < state.range(0); ++i) {
        pickedUp.push_back(makeRef<PickedUpCoins>());
    }
    ApiPendingActions::Instance().addActions(pickedUp);
    game.runFrames();
    for (auto _ : state) {
        state.PauseTiming();
        game.runFrames();
        for (const Point point : {FROM, TO}) {
            board.put(point, "makeup-item:1");
        }
        state.ResumeTiming();
        board.drop(FROM, TO);
        BackgroundJob::waitForAll();
    }
    state.counters["queued"] = ApiPendingActions::Instance().undeliveredCount();
}
BENCHMARK(MoveWithActionsQueued)->Arg(10)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
