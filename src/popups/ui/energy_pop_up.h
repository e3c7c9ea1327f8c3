#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "framework/ads/rewarded_video_button.h"
#include "platform/ui/widgets.h"

/// Offers energy for crystals or for a video. It changes no balance: `EnergyRoute` acts on its
/// signals, while it flies the energy to the counter and hides.
class EnergyPopUp : public PopUp {
public:
    /// In the tutorial the refill is free.
    static void createPopUp(GameScene& parent, bool isTutorial,
                            Callback<void(EnergyPopUp&)> callback, CallbackVoid onDropped = {});

    /// Once it is fully visible, flies what a video has won, hides and calls back.
    void launchFlyAnimationVideo(int energyAmount, CallbackVoid callback);

    CandyButton& refillButton() const { return *refillButton_; }
    bool needsTopPanel() const override { return true; }
    bool canAcceptClicks() const override;

    SignalVoid signalRefillEnergyClick;
    SignalVoid signalRefillForFreeEnergyClick;
    SignalVoid signalRefillRewardedVideo;
    SignalVoid signalOnFullyVisible;
    /// The lottery's panel asks for the lottery.
    SignalVoid signalOnLotteryClick;

private:
    void onFirstFrame() override;
    void onPopUpFullyVisible() override;
    bool preventQuickClose() const override { return true; }

    void closeUpWithoutLottery();
    void refreshMode();
    void refreshVideoMode();
    void onRefillClick();
    void onVideoClick();
    Task<void> flyAndHide(Vec2 origin, int amount, CallbackVoid callback = {});

    Child<CandyButton> refillButton_{this, "refillButton"};
    Child<RewardedVideoButton> watchVideoButton_{this, "watchVideoButton"};
    Child<SceneObject> arrow_{this, "arrow"};
    Child<Label> energyForCrystals_{this, "energyForCrystals"};
    Child<Label> energyForVideo_{this, "energyForVideo"};
    Child<BackwardTimer> energyForVideoTimer_{this, "energyForVideoTimer"};
    Child<BackwardTimer> unlimitedEnergyTimer_{this, "unlimitedEnergyTimer"};
    Child<StateLayout> stateLayout_{this};
    Child<StateLayout> videoLayout_{this, "videoOffer"};
    /// The lottery's row (`EnergyLotteryMiniPopUp`).
    Child<SceneObject> lotteryMiniPopUp_{this, "lotteryMiniPopUp"};
    bool isTutorial_ = false;
    /// From then on it shows what was won, whatever the energy becomes.
    bool animationStarted_ = false;
};
