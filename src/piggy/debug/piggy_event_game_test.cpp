/*
 * A debug widget that shows the bank's buyout type, adds a typed number of crystals and restarts
 * the bank.
 */
#include "app/loading/load_game.h"
#include "core/debug/game_test_widget.h"
#include "piggy/piggy_event_manager.h"

#include <fmt/core.h>

namespace {

/// Fills the Gems Bank and starts a new one.
class PiggyEventGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Piggy Event"; }
    bool isActive() const override {
        return parent().isPlaying() && LoadGame::IsGameReady() && PiggyEventManager::hasInstance();
    }

    void drawWidget() override {
        PiggyEventManager& bank = PiggyEventManager::Instance();
        Label(fmt::format("Buy out type: {0}", enumName(bank.convertStepsToBuyout())));
        crystals_ = IntField("Crystals", crystals_);
        if (Button(fmt::format("Add {0} crystals", crystals_))) {
            // The manager cuts the amount to the room left, and ignores 0 or less.
            bank.addPiggyCrystals(crystals_);
        }
        if (Button("Start")) {
            // canStartPiggyEvent isn't asked, so a running bank is replaced and its crystals go
            // back to 0.
            bank.startPiggyEvent();
        }
    }

private:
    int crystals_ = 50;
};

} // namespace

REGISTER_GAME_TEST_WIDGET(PiggyEventGameTest, 43);
