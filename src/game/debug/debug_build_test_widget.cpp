/*
 * Draws debug buttons and acts on a press at once, inside the same draw. The cheats that add
 * currency go through cheatButton, which flags the player before the wallet changes, and
 * showAnalytics at the bottom shows that flag and can clear it. The reset and the loading report
 * are free functions, as they need no state of the widget.
 */
#include "analytics/analytics_manager.h"
#include "app/loading/load_game.h"
#include "app/scenes/hide_ui.h"
#include "app/scenes/loading_scene.h"
#include "backend/player/local_api.h"
#include "backend/transport/api_v2.h"
#include "core/debug/game_test_widget.h"
#include "core/loading/loading_task_runner.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/log.h"
#include "platform/scene/layouts.h"
#include "services/analytics/statistics2.h"

namespace {

// Serves the tickets as well, so a change here moves both cheats and their labels.
constexpr int COINS_AMOUNT = 1000;
constexpr int CRYSTALS_AMOUNT = 1000;

Task<void> resetLocally() {
    // The backend goes first: if it refuses, the local progress stays and nothing reloads, so the
    // two sides do not drift apart. The reload comes last, to start from the cleared data.
    if (co_await ApiV2::Instance().resetProgress()) {
        LocalApi::Instance().resetProgress();
        LoadGame::reloadGame();
    }
}

void logLoadingTrace() {
    // The cast gives null both for no scene and for a scene of another kind, so there is a report
    // only while a loading scene is active.
    const auto* loading = dynamic_cast<const LoadingScene*>(GameScene::activeScene());
    if (!loading || !loading->lastRunner()) {
        Log::warning("Loading not found");
        return;
    }
    Log::warning("Load Result:");
    Log::warning("{}", loading->lastRunner()->mainTrace()->toStringTrace());
}

/// Cheats for the wallet, a full reset, and switches for what clutters the screen.
class DebugBuildTestWidget : public UGameTestWidget {
public:
    std::string getName() const override { return "Debug build test widget"; }
    bool isActive() const override {
        return parent().isPlaying() && LocalApi::Instance().currentPlayer();
    }

    void drawWidget() override {
        showCurrencies();
        if (Button("Local Reset")) {
            resetLocally();
        }
        if (Button("Hide UI")) {
            toggleUi();
        }
        if (Button("Hide metrics")) {
            toggleMetrics();
        }
        if (Button("Check loading")) {
            logLoadingTrace();
        }
        showAnalytics();
    }

private:
    /// A cheat also keeps this player out of the analytics.
    bool cheatButton(int amount, std::string_view currency) {
        const bool isPressed = Button(fmt::format("+{} {}", amount, currency));
        if (isPressed) {
            AnalyticsManager::Instance().setNotAnalytics(true);
        }
        return isPressed;
    }

    void showCurrencies() {
        CoinsManager& coins = CoinsManager::Instance();
        if (cheatButton(COINS_AMOUNT, "coins")) {
            coins.cheatAddCoins(COINS_AMOUNT);
        }
        if (cheatButton(COINS_AMOUNT, "tickets")) {
            TicketsManager::Instance().cheatAddTickets(COINS_AMOUNT);
        }
        if (Button("Reset coins")) {
            // Subtracts the whole balance, so 300 coins end at 0. This is a plain Button, so the
            // analytics flag stays as it was.
            coins.subtractCoins("debug", coins.coinsQuantity(), RefererCategory::Unknown);
        }
        if (cheatButton(CRYSTALS_AMOUNT, "crystals")) {
            CrystalsManager::Instance().cheatAddCrystals(CRYSTALS_AMOUNT);
        }
    }

    void toggleUi() {
        if (auto* scene = dynamic_cast<IHideUI*>(GameScene::activeScene())) {
            isUiActive_ = !isUiActive_;
            scene->hideAllUI(isUiActive_);
        }
    }

    void onGameStart() override { fpsDisplay_ = LayoutTemplate("dev/fps_display").createRoot(); }

    void toggleMetrics() {
        // Does nothing before onGameStart has built the display, or once it is gone and the weak
        // reference is empty.
        if (fpsDisplay_) {
            fpsDisplay_->setActive(!fpsDisplay_->isActive());
        }
    }

    void showAnalytics() {
        AnalyticsManager& analytics = AnalyticsManager::Instance();
        Label(fmt::format("Is analytics reported: {}", !Statistics2::doNotReport()));
        Label(fmt::format("No analytics flag: {}", analytics.isNotAnalytics()));
        // The flag is tested first, so the button is drawn only while the flag is set.
        if (analytics.isNotAnalytics() && Button("Allow analytics")) {
            analytics.setNotAnalytics(false);
        }
    }

    Weak<SceneObject> fpsDisplay_;
    bool isUiActive_ = true;
};
REGISTER_GAME_TEST_DEVICE_WIDGET(DebugBuildTestWidget, 0);

} // namespace
