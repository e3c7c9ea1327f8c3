/*
 * Draws a debug page that drives BattlePassManager directly. While a season runs, it shows that
 * season's state and the buttons that change it; otherwise it offers a list of season ids and a
 * start button. The page keeps only the chosen id and the typed number of merges, and asks the
 * manager for the rest on each draw.
 */
#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "app/events/merge_game_event.h"
#include "backend/pending/pending_action.h"
#include "core/debug/game_test_widget.h"
#include "core/text/time_format.h"
#include "framework/patterns/provided.h"
#include "platform/base/strings.h"
#include "season/battle_pass_manager.h"

#include <fmt/core.h>
#include <optional>

namespace {

/// The debug menu's page on the season pass: the running season's time and stage, merges added
/// by hand, the season stopped, its time skipped or its next stage reached, and any season of the
/// calendar started without its checks.
class BattlePassGameTest : public UGameTestWidget {
    std::string getName() const override { return "Battle Pass"; }
    bool isActive() const override {
        // The events are asked for only once the game is playing.
        return parent().isPlaying() && Provided<IMergeGameEvents>::get().isReady();
    }

    void drawWidget() override {
        BattlePassManager& manager = BattlePassManager::Instance();
        Header("Battle Pass");
        // Both must hold, the active state and a season object; otherwise the page falls through
        // to the start controls.
        if (manager.isBattlePassActive() && manager.getActiveBattlePassEvent()) {
            drawRunningSeason(manager);
            return;
        }
        chosenBattlePass_ =
            Dropdown("Battle Pass ", chosenBattlePass_, manager.getBattlePassEventIds());
        // With no id chosen the start button isn't drawn, so forceStartNewBattlePass never gets an
        // empty id from here.
        if (!chosenBattlePass_.empty() && Button("Start " + chosenBattlePass_)) {
            manager.forceStartNewBattlePass(chosenBattlePass_);
        }
    }

    void drawRunningSeason(BattlePassManager& manager) {
        Label("Remaining time: " +
              TimeFormatMS::formatTime(manager.getEnd().timeSince(BackendTime::BackendNow())));
        Label(fmt::format("Current stage: {0}", manager.getCurrentStage()));
        const std::string text = TextField("Merges", std::to_string(addedMerges_));
        const std::optional<int> parsed = Strings::parseInt(text);
        // Text that isn't a number resets the count to 0 and hides the button below, because
        // `parsed` is tested before Button is called. Typing 12 draws "Add 12 merges" and a press
        // adds 12.
        addedMerges_ = parsed.value_or(0);
        if (parsed && Button("Add " + text + " merges")) {
            addMerges(addedMerges_);
        }
        if (Button("Stop Battle Pass")) {
            // What it still owed is granted and not shown.
            manager.stopActiveBattlePass();
        }
        if (Button("Skip Battle Pass Time")) {
            manager.skipBattlePassTimeTest();
        }
        if (Button("Finish next stage")) {
            manager.finishNextStageTest();
        }
    }

    // Raises the player's merge total in the analytics record rather than the season's status, so
    // the added merges stay in that total after the season. Does nothing while there is no user
    // info.
    static void addMerges(int merges) {
        AnalyticsManager& analytics = AnalyticsManager::Instance();
        if (const Ref<AccumulatedUserInfo> info = analytics.userInfo()) {
            info->mergedItems += merges;
            analytics.saveUser(PendingActionMode::SaveLater);
        }
    }

    std::string chosenBattlePass_;
    int addedMerges_ = 0;
};

} // namespace

REGISTER_GAME_TEST_DEVICE_WIDGET(BattlePassGameTest, 44);
