/*
 * Draws sections of debug controls for the current player and hands each press to the manager that
 * owns the value, so the widget holds no game data of its own. While the backend time is not
 * valid, a warning stands in for all of them. What the widget does keep is the state of its toggle
 * and dropdowns, since the controls are drawn anew each time and must be given their last value.
 */
#include "backend/pending/pending_action.h"
#include "backend/player/local_api.h"
#include "board/offers/flash_sale_controller.h"
#include "board/offers/merge_demand_manager.h"
#include "board/tables/debug_table_builder.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "core/debug/game_test_widget.h"
#include "core/text/time_format.h"
#include "economy/energy/energy_manager.h"
#include "economy/experience/experience_manager.h"
#include "popups/store/daily_deals_manager.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_statuses.h"
#include "world/task_manager.h"

#include <fmt/core.h>

namespace {

// Both experience buttons come through here, so they report the same referer and analytics type.
void addExperience(int amount) {
    ExperienceManager::Instance().addExperience(amount, RefererCategory::Unknown,
                                                GameEconomyAnalyticsType::Standalone);
}

/// Changes the player's energy, board, level and daily things, through their own managers.
class LocalPlayerGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Local Player"; }
    bool isActive() const override {
        return parent().isPlaying() && LocalApi::Instance().currentPlayer();
    }

    void drawWidget() override {
        // Leaving here keeps the energy timer and the daily controls from being used without a
        // valid time to reckon with.
        if (!BackendTime::isTimeValid()) {
            HelpBoxWarning("Game is paused and time is not valid");
            return;
        }
        showEnergy();
        showTable();
        showExperience();
        showTutorials();
        Header("Daily tasks");
        if (Button("Reset daily tasks")) {
            TaskManager::Instance().resetDailyTasks();
        }
        showDailyDeals();
    }

private:
    void showEnergy() {
        EnergyManager& energy = EnergyManager::Instance();
        Header("Energy");
        Label(fmt::format("Energy: {}/{}", energy.energyAmount().value(),
                          energy.maxEnergy().value()));
        Label("Next: " + TimeFormatMS::formatTime(energy.getTimeTillNext()));
        if (Button("Use energy (10)")) {
            energy.useEnergy(10);
        }
        if (Button("Add energy (5)")) {
            energy.cheatAddEnergy(5);
        }
        if (Button("Add unlimited energy (1m)")) {
            // The argument is in milliseconds: 60 * 1000 = 60'000, the one minute on the label.
            energy.addUnlimitedEnergy(60'000);
        }
        if (Button("Refill Energy")) {
            // Adds just the gap: at 30 of 100 it adds 70.
            energy.cheatAddEnergy(energy.maxEnergy().value() - energy.energyAmount().value());
        }
        if (Button("Reset sale")) {
            // Sits among the energy buttons but acts on the flash sale, not on energy.
            MergeDemandManager::Instance().flashSaleController()->generateOffer(true);
        }
        if (Button("Reset Energy Video")) {
            energy.resetEnergyForVideo();
        }
    }

    void showTable() {
        const Ref<IMergeTableController> table =
            MergeTablesManager::Instance().getMainTableController();
        Header("Table");
        if (Button("Reset table")) {
            table->resetTable();
        }
        if (Button("Set test table")) {
            // The builder is a temporary that lives to the end of this statement, and so outlasts
            // the call that reads its table.
            table->setNewTable(*makeRef<DebugTableBuilder>()->createTable(),
                               PendingActionMode::SaveImmediately);
        }
        if (Button("Floor Up")) {
            table->changeFloor(FloorDirection::Up);
        }
        if (Button("Floor Down")) {
            table->changeFloor(FloorDirection::Down);
        }
    }

    void showExperience() {
        ExperienceManager& experience = ExperienceManager::Instance();
        Header("Experience");
        if (Button("Add 200 experience")) {
            addExperience(200);
        }
        if (Button("Level Up")) {
            // Adds nextLevelExperience in full, without taking off what the player already has: if
            // it is 200 and the player has 150, 200 are added and not 50. This comes first, so
            // that the experience is there when the upgrade is asked for.
            addExperience(experience.getLevelInfo().nextLevelExperience);
            experience.upgradePlayerLevel();
        }
        if (Button("Reset experience")) {
            experience.resetExperience();
        }
        if (Button("Reset level")) {
            experience.resetLevel();
        }
    }

    void showTutorials() {
        Header("Finished Tutorials");
        // The toggle takes the old state and returns the new one; if the result were dropped, the
        // list would never open.
        showTutorials_ = Toggle("Show finished tutorials", showTutorials_);
        if (showTutorials_) {
            showFinishedTutorials();
        }
        if (Button("Reset tutorials")) {
            TutorialManager::Instance().resetTutorials();
        }
    }

    void showFinishedTutorials() {
        TutorialManager& tutorials = TutorialManager::Instance();
        const std::set<std::string>& finished = tutorials.statuses().finishedTutorials;
        // Copied in the sorted order of the set. The copies also stay intact if the reset below
        // changes the set.
        const std::vector<std::string> ids(finished.begin(), finished.end());
        for (const std::string& id : ids) {
            Label("- " + id);
        }
        tutorialId_ =
            Dropdown("Reset tutorial", tutorialId_, ids, [](const std::string& id) { return id; });
        // Until an id is chosen there is no button, and the empty optional is not read for its
        // label.
        if (tutorialId_ && Button("Reset " + *tutorialId_)) {
            tutorials.resetTutorial(*tutorialId_);
        }
    }

    void showDailyDeals() {
        DailyDealsManager& deals = DailyDealsManager::Instance();
        const auto textOf = [](const auto& choice) { return choice.ToString(); };
        Header("Daily deals");
        payerGroup_ =
            Dropdown("Payer group", payerGroup_, deals.getAllPayerGroupsGameTest(), textOf);
        // The offers belong to the chosen group, so the second dropdown waits for the first.
        if (payerGroup_) {
            offer_ = Dropdown("Offer", offer_, payerGroup_->offers, textOf);
        }
        if (offer_ && Button("Set daily offer")) {
            deals.changeSavedDailyOfferGameTest(*offer_);
        }
        if (Button("Change day for daily deals")) {
            deals.changeDayGameTest();
        }
    }

    bool showTutorials_ = false;
    // Like the two below, empty until something is picked in its dropdown, and not saved.
    std::optional<std::string> tutorialId_;
    std::optional<PayerGroup> payerGroup_;
    std::optional<DailyOffer> offer_;
};
REGISTER_GAME_TEST_DEVICE_WIDGET(LocalPlayerGameTest, 5);

} // namespace
