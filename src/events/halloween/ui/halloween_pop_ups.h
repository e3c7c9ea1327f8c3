#pragma once

#include "app/prizes/transaction_item.h"
#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/candy_label.h"
#include "app/widgets/event_goal.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "platform/base/weak.h"
#include "platform/ui/progress_bar.h"

#include <optional>

/// The bag's bar, its five marks spaced evenly along it.
class HalloweenEventBar : public Component {
public:
    void init() const;
    /// The marks, in stage order.
    std::vector<PiggyEventGoal*> marks() const;

private:
    Child<ProgressBar> progressRunner_{this, "progressRunner"};
};

/// "Halloween": the bag and its five stages, a countdown to the end, the collect button while
/// stages wait, and the candy bag for real money.
class CandyBagPopUp : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "HalloweenEventPopup";

    static void createPopUp(Callback<void(CandyBagPopUp&)> callback, CallbackVoid onDropped);
    /// `onFinished` runs once: when it hides, or after the gift pop-up that its collect opens.
    void init(CallbackVoid onFinished = {});
    /// Removes the shown info, if any.
    void hideInfoPopup();

private:
    void onSmallPrizeClick(PiggyEventGoal& mark, int index);
    void onCollectClick();
    void onTutorialClick();
    void onBuyClick();

    Child<BackwardTimer> timer_{this};
    Child<CandyButton> collectButton_{this, "collectButton"};
    Child<CandyButton> showTutorialButton_{this, "tutorialButton"};
    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<HalloweenEventBar> bar_{this};
    Weak<PrizeViewersInfoWidget> currentInfoWidget_;
    int currentInfoIndex_ = -1;
    CallbackVoid onFinished_;
};

/// The candy bag: the bag filled at once, every stage, and a decor and an avatar of its own.
class CandyBagOfferPopUp : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "CandyBagOfferPopUp";

    /// `onClose` runs twice: with the ready pop-up, and again when it closes.
    static void showPopUp(Callback<void(CandyBagOfferPopUp&)> onClose, CallbackVoid onDropped);
    void init();

    SignalVoid signalOnBuyClick;

private:
    Child<BackwardTimer> timer_{this};
    Child<CandyButton> button_{this, "buyButton"};
    OptionalChild<PrizeViewersHolder> prizeHolder_{this};
};

/// Shows and flies every Halloween reward: the initial gift, the stages collected, the candy bag.
class HalloweenBonusGiftPopup : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "HalloweenBonusGiftPopup";

    /// Without items it is the initial gift, which it grants when collected.
    static void createPopUp(GameScene& scene, Callback<void(HalloweenBonusGiftPopup&)> callback,
                            std::optional<TransactionItems> rewardItems, CallbackVoid onDropped);
    void init(const std::optional<TransactionItems>& rewardItems);

private:
    Task<void> collect(bool initialGift);

    Child<PrizeViewersHolder> prizeHolder_{this};
    Child<CandyButton> collectButton_{this, "collectButton"};
    bool isAnimationStarted_ = false;
};
