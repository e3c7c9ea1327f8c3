/*
 * Adds a debug widget that resets the Christmas event or grants a chosen number of lollipops
 * through its manager.
 */
#include "app/loading/load_game.h"
#include "core/debug/game_test_widget.h"
#include "events/christmas/christmas_event_manager.h"

#include <fmt/core.h>

namespace {

/// Starts the Christmas event afresh, and hands out lollipops.
class ChristmasEventGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Christmas Event"; }
    bool isActive() const override {
        // drawWidget takes the manager's Instance() and relies on this check.
        return parent().isPlaying() && LoadGame::IsGameReady() &&
               ChristmasEventManager::hasInstance();
    }

    void drawWidget() override {
        ChristmasEventManager& event = ChristmasEventManager::Instance();
        if (Button("Reset event")) {
            event.resetEvent();
        }
        // Read before the button is drawn, so its label and the grant use the same number.
        lollipops_ = IntField("Lollipops", lollipops_);
        if (Button(fmt::format("Add {0} lollipops", lollipops_))) {
            // Zero, a negative number or an inactive event adds nothing.
            event.addLollipop(lollipops_);
        }
    }

private:
    int lollipops_ = 50;
};

} // namespace

REGISTER_GAME_TEST_WIDGET(ChristmasEventGameTest, 44);
