/*
 * Draws a debug panel that acts straight on the event manager and keeps only the dropdown's names
 * and choice between draws. While no event is active it offers nothing but the forced start.
 */
#include "app/loading/load_game.h"
#include "core/debug/game_test_widget.h"
#include "gift_rush/gift_rush_event_manager.h"

#include <fmt/core.h>

namespace {

/// Starts Gift Rush, moves its ladder and changes the payer group that picks its offers.
class GiftRushEventGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Gift Rush Event"; }
    // drawWidget fetches the manager without a check of its own, so its existence is tested here.
    bool isActive() const override {
        return parent().isPlaying() && LoadGame::IsGameReady() &&
               GiftRushEventManager::hasInstance();
    }

    void drawWidget() override {
        GiftRushEventManager& rush = GiftRushEventManager::Instance();
        if (!rush.isEventActive()) {
            if (Button("Force start event")) {
                rush.startEvent(true);
            }
            return;
        }
        Label(fmt::format("Current step: {0}", rush.getCurrentStep()));
        if (Button("Restart rewards")) {
            rush.restartRewards();
        }
        if (Button("Change event step")) {
            rush.goToNextStep();
        }
        const std::vector<GiftRushPayerGroup>& groups = rush.getAllPayerGroupsGameTest();
        // Filled once, in the order of the groups, so that a dropdown index is also an index into
        // them.
        if (groupNames_.empty()) {
            for (const GiftRushPayerGroup& group : groups) {
                groupNames_.push_back(group.ToString());
            }
        }
        chosen_ = DropdownIndex("Payer group", chosen_, groupNames_);
        // The choice starts at -1, and the range test comes before the button, so the button
        // appears only once a group is chosen.
        if (chosen_ >= 0 && chosen_ < static_cast<int>(groups.size()) &&
            Button("Set payer group")) {
            rush.setGiftRushPayerGroup(groups[static_cast<size_t>(chosen_)]);
        }
    }

private:
    DropdownOptions groupNames_;
    int chosen_ = -1;
};

} // namespace

REGISTER_GAME_TEST_WIDGET(GiftRushEventGameTest, 903);
