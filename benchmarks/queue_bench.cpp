#include "backend/pending/api_pending_actions.h"
#include "backend/player/player.h"
#include "economy/wallet/player_balances.h"
#include "platform/base/background.h"
#include "platform/device/http.h"
#include "support/loaded_game.h"
#include "support/open_board.h"

#include "targets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr Point FROM{0, 2, 0};
constexpr Point TO{1, 2, 0};
constexpr int QUEUE_LENGTHS[] = {10, 1000, 5000};
constexpr int MOVES_A_TURN = 25;
/// As much as a move may cost at a long queue, against the shortest.
constexpr double RATIO_TARGET = 1.5;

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

/// Delivers what is queued, queues this many actions with the network gone, and brings the
/// network back: the moves that follow are made while the game sends that queue to the server, as
/// a player's are when the game comes back online.
void queueOffline(LoadedGame& game, int count) {
    Http::setConnectivity(Http::Connectivity::Online);
    game.sync();
    Http::setConnectivity(Http::Connectivity::Offline);
    std::vector<Ref<PendingAction>> pickedUp;
    for (int i = 0; i < count; ++i) {
        pickedUp.push_back(makeRef<PickedUpCoins>());
    }
    ApiPendingActions::Instance().addActions(pickedUp);
    game.runFrames();
    Http::setConnectivity(Http::Connectivity::Online);
}

double processMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

/// Milliseconds of the process's CPU, every thread's, for a merge on the main board with its save,
/// the part on the worker threads included: with the server in the game's process, as it runs by
/// default, what it does meanwhile counts too. The frame before it stays out: every fifteen
/// seconds one tries to send the queue.
double timeOneMove(LoadedGame& game, OpenBoard& board) {
    game.runFrames();
    board.putTwins(FROM, TO, "makeup-item:1");
    const double start = processMilliseconds();
    board.drop(FROM, TO);
    BackgroundJob::waitForAll();
    return processMilliseconds() - start;
}

double median(std::vector<double> values) {
    std::ranges::nth_element(values, values.begin() + values.size() / 2);
    return values[values.size() / 2];
}

/// A move must cost the same however many actions are queued, and are being sent. One game takes
/// turns at each queue length, in an order that rotates, so that the load of the machine weighs
/// alike on all of them. The counters give the median move in milliseconds of CPU at each length,
/// and its ratio to the shortest.
void MoveAgainstQueueLength(benchmark::State& state) {
    LoadedGame game;
    OpenBoard board;
    std::vector<double> moves[std::size(QUEUE_LENGTHS)];
    size_t round = 0;
    for (auto _ : state) {
        ++round;
        for (size_t turn = 0; turn < std::size(QUEUE_LENGTHS); ++turn) {
            const size_t length = (round + turn) % std::size(QUEUE_LENGTHS);
            queueOffline(game, QUEUE_LENGTHS[length]);
            for (int move = 0; move < MOVES_A_TURN; ++move) {
                moves[length].push_back(timeOneMove(game, board));
            }
        }
    }
    const double shortest = median(moves[0]);
    for (size_t length = 0; length < std::size(QUEUE_LENGTHS); ++length) {
        const std::string queued = std::to_string(QUEUE_LENGTHS[length]);
        state.counters["ms@" + queued] = median(moves[length]);
        if (length > 0) {
            state.counters["ratio@" + queued] = median(moves[length]) / shortest;
        }
    }
    holdToTargets(state, "MoveAgainstQueueLength",
                  {{"ratio@1000", RATIO_TARGET}, {"ratio@5000", RATIO_TARGET}});
}
BENCHMARK(MoveAgainstQueueLength)->Iterations(32)->Unit(benchmark::kSecond);

} // namespace
