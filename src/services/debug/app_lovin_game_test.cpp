#include "core/debug/game_test_widget.h"
#include "platform/base/log.h"
#include "services/ads/rewarded_ads.h"

namespace {

/// The debug menu's page for trying ads by hand.
class AppLovinGameTest : public UGameTestWidget {
    std::string getName() const override { return "AppLovin MAX"; }
    bool isActive() const override { return parent().isPlaying(); }

    void drawWidget() override {
        if (Button("Show MAX Debugger")) {
            Log::info("Show MAX Debugger");
            parent().closeGameTest();
            RewardedAds::enableDebug();
        }
        if (Button("Show Rewarded Video")) {
            parent().closeGameTest();
            RewardedAds::showVideo([](bool result) {
                Log::warning("[Applovin GameTest] rewarded video result: {}", result);
            });
        }
        if (Button("Show Interstitial")) {
            parent().closeGameTest();
            RewardedAds::showInterstitial([](bool result) {
                Log::warning("[Applovin GameTest] interstitial result: {}", result);
            });
        }
    }
};

REGISTER_GAME_TEST_DEVICE_WIDGET(AppLovinGameTest, 900);

} // namespace
