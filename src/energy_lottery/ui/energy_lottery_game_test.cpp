/*
 * Adds a test widget, active while the game is playing, whose Start button runs the lottery's
 * route and ignores the result passed to the callback.
 */
#include "core/debug/game_test_widget.h"
#include "energy_lottery/ui/energy_lottery_route.h"

namespace {

/// Opens the lottery when a scratch is open.
class EnergyLotteryGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Energy Lottery"; }
    bool isActive() const override { return parent().isPlaying(); }

    void drawWidget() override {
        if (Button("Start")) {
            EnergyLotteryRoute::startRoute(true, [](bool) {});
        }
    }
};

} // namespace

REGISTER_GAME_TEST_WIDGET(EnergyLotteryGameTest, 905);
