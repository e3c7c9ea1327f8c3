#pragma once

#include "app/prizes/prize_destination.h"
#include "app/prizes/scene_fly_animation_viewer.h"
#include "app/prizes/transaction_item.h"
#include "app/scenes/pop_up.h"
#include "support/screen_test.h"

/// A counter whose balance a test sets, and which notes every number that it shows.
class TestCounter : public AutoUpdatePrizeDestination {
public:
    void setBalance(int balance) { updateCount(balance_ = balance); }

    std::vector<int> shown;

private:
    int getCurrentCount() const override { return balance_; }
    void updateDisplay(int count) override { shown.push_back(count); }

    int balance_ = 0;
};

/// A scene with one counter, to which all item prizes fly. It notes its hooks.
class TestScene : public GameScene, public IScenePrizeDestinations {
public:
    Panel* topDepthPanel() override { return topDepthPanel_.get(); }
    ITopPanelPrizeDestinations* topPanelPrizeDestinations() override { return nullptr; }
    IPrizeDestination* itemsPrizeDestination() override { return counter.get(); }
    IPrizeDestination* inventoryPrizeDestination() override { return nullptr; }
    IPrizeDestination* playerAvatarPrizeDestination() override { return nullptr; }
    ISceneFlyAnimationViewer* flyAnimationViewer() override { return viewer.get(); }

    Child<TestCounter> counter{this};
    Child<SceneFlyAnimationViewer> viewer{this};
    std::vector<std::string> hooks;

private:
    void onAwake() override { hooks.push_back("awake"); }
    void onStartBeforeVisible() override { hooks.push_back("before visible"); }
    void onStartFullyVisible() override { hooks.push_back("visible"); }
    void isPopUpActive(bool active) override { hooks.push_back(active ? "covered" : "uncovered"); }
    void onBeforeDestroy() override { hooks.push_back("destroy"); }

    Child<Panel> topDepthPanel_{this, "topDepthPanel"};
};

/// The fixture of tests that need an open scene, with valid server time and nothing blocking.
class SceneTest : public ScreenTest {
protected:
    /// Beside every pop-up's frame.
    static constexpr Vec2 OUTSIDE{-520, -940};

    SceneTest();

    /// A scene of that class with one counter, to which all item prizes fly.
    static void defineSceneLayout(const std::string& name, const std::string& sceneClass);
    static Ref<ILoadingTaskV2> openSceneTask();
    /// Replaces `scene` by a new one.
    void openScene();
    /// The uppermost pop-up, once it accepts clicks.
    PopUp& settledPopUp();
    /// Taps the uppermost pop-up's widget of that name.
    void tapInPopUp(std::string_view name);

    Ref<TestScene> scene;
};
