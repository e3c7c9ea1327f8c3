#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/countdown_sticker.h"
#include "app/widgets/rewarded_video_candy_button.h"
#include "economy/rewards/transaction_benefit.h"
#include "economy/rewards/ui/prize_viewer.h"
#include "framework/subjects/subject_context.h"

class FreeVideoPrizeRewardBase;
class PrizeViewersHolder;

/// The offer: a prize for a video, and the way to what it can be.
class FreeVideoPrizePopUp : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "FreeVideoPrizePopUp";

    static void createPopUp(Callback<void(FreeVideoPrizePopUp&)> callback, CallbackVoid onDropped);

    RewardedVideoCandyButton& watchButton() const { return *watchButton_; }
    GGButton& infoButton() const { return *infoButton_; }

private:
    void onFirstFrame() override;

    Child<RewardedVideoCandyButton> watchButton_{this, "watchButton"};
    Child<GGButton> infoButton_{this, "infoButton"};
    Child<PrizeViewersHolder> prizeHolder_{this, "prizeHolder"};
};

/// One kind of prize with its range, "x5-10".
class FreeVideoPrizeInfoViewer : public Component {
public:
    void init(const FreeVideoPrizeRewardBase& reward);

private:
    void initIcon(const FreeVideoPrizeRewardBase& reward);

    Child<PrizeViewer> prizeIcon_{this, "prizeIcon"};
    Child<Label> amountLabel_{this, "amountLabel"};
};

/// The three kinds of prize, in their order.
class FreeVideoPrizeInfoPopUp : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "FreeVideoPrizeInfoPopUp";

    static void createPopUp(Callback<void(FreeVideoPrizeInfoPopUp&)> callback,
                            CallbackVoid onDropped);
    void init();

private:
    Child<SceneObject> infoWidgetsTable_{this, "infoWidgetsTable"};
};

/// The prize that the video won, flying to its counter at the claim. It was granted before.
class FreeVideoPrizeRewardPopUp : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "FreeVideoPrizeRewardPopUp";

    static void createPopUp(TransactionBenefit benefit,
                            Callback<void(FreeVideoPrizeRewardPopUp&)> callback,
                            CallbackVoid onDropped);
    void init(const TransactionBenefit& benefit);

private:
    bool needsTopPanel() const override { return true; }
    Task<void> onClaimButtonClick();

    Child<CandyButton> claimButton_{this, "claimButton"};
    Child<PrizeViewersHolder> prizeHolder_{this, "prizeHolder"};
    bool animationStarted_ = false;
    TransactionBenefit rewardBenefit_;
};

/// The offer on the map, counting down to its end.
class FreeVideoPrizeButton : public CountdownSticker {
public:
    static Ref<FreeVideoPrizeButton> create(SceneObject& parentWidget);

private:
    void onFirstFrame() override;
};
