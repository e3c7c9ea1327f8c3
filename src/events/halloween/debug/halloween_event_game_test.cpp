/*
 * Debug panel that drives the Halloween event manager by hand, through the same calls that change
 * the record in play. It keeps only the number typed into its field; candies and stages stay with
 * the manager.
 */
#include "app/loading/load_game.h"
#include "core/debug/game_test_widget.h"
#include "events/halloween/halloween_event_manager.h"

#include <fmt/core.h>

namespace {

/// Fills the Halloween bag, or starts it over.
class HalloweenEventGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Halloween Event"; }
    // The instance is tested last and without creating it, so `drawWidget` may use `Instance()`
    // once this holds.
    bool isActive() const override {
        return parent().isPlaying() && LoadGame::IsGameReady() &&
               HalloweenEventManager::hasInstance();
    }

    void drawWidget() override {
        HalloweenEventManager& event = HalloweenEventManager::Instance();
        if (Button("Reset event")) {
            event.resetEvent();
        }
        candies_ = IntField("Candies", candies_);
        if (Button(fmt::format("Add {0} candies", candies_))) {
            event.addCandies(candies_);
        }
        if (Button("Fill the bag")) {
            event.fillTheBag();
        }
    }

private:
    int candies_ = 50;
};

} // namespace

REGISTER_GAME_TEST_WIDGET(HalloweenEventGameTest, 44);
