/*
 * A debug widget that forces the event to start through the payback manager, without asking
 * tryToStartEvent.
 */
#include "app/loading/load_game.h"
#include "core/debug/game_test_widget.h"
#include "payback/crystals_pay_back_event_manager.h"

namespace {

/// Starts Crystals Payback now, whatever its start rule says.
class CrystalPaybackEventGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Crystal Payback Event"; }
    bool isActive() const override {
        // drawWidget takes Instance() without a check, so a missing manager has to be ruled out
        // here.
        return parent().isPlaying() && LoadGame::IsGameReady() &&
               CrystalsPayBackEventManager::hasInstance();
    }

    void drawWidget() override {
        if (Button("Force start event")) {
            CrystalsPayBackEventManager::Instance().startEvent();
        }
    }
};

} // namespace

REGISTER_GAME_TEST_WIDGET(CrystalPaybackEventGameTest, 904);
