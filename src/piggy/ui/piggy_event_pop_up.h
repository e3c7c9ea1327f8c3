#pragma once

#include "app/prizes/prize_destination.h"
#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "catalog/merge_item.h"
#include "catalog/merge_item_quantity.h"
#include "framework/bootstrap/payment_product_id.h"
#include "piggy/ui/piggy_event_bar.h"

NAMED_ENUM(PiggyEventMode, InitialMode, CanBuyMode, FullMode, RewardMode, AdditionalMode,
           AdditionalRewardedMode, WaitingMode);
NAMED_ENUM(PrizesView, One, Two);

/// What a free prize of the bank holds, shown under its mark.
class PiggyPrizeInfoWidget : public Component {
public:
    void initPrizeInfoWidget(const std::vector<MergeItemQuantity>& prizeList, int index);
    /// The item itself, or the first item of each group that it makes.
    static MergeItems getUniqueItemsProducedInChest(const MergeItem& item);
    void setSpritesForPrizes(const MergeItems& items);
    void setPrizeViewState();
    void hide();
    int getPrizeIndex() const { return prizeIndex_; }

private:
    OptionalChild<SpriteWidget> icon0_{this, "prizeIcon0"};
    OptionalChild<SpriteWidget> icon1_{this, "prizeIcon1"};
    Child<StateLayout> prizesViewLayout_{this};
    int prizesCount_ = 0;
    int prizeIndex_ = -1;
};

/// Follows the bank's crystals. Nothing flies to it.
class PiggyCoinsQuantityAutoupdate : public AutoUpdatePrizeDestination {
private:
    bool canRequestDestination() const override { return false; }
    void onFirstFrame() override;
    int getCurrentCount() const override;
    void updateDisplay(int newCount) override;

    Child<CandyLabel> coinsLabel_{this, "coinsLabel"};
};

/// The "Gems Bank": its fill, its crystals, its countdown, its three free prizes and its price. It
/// pays out by itself once fully visible: the free prizes that the bank has reached, and after a
/// buyout its crystals.
class PiggyEventPopUp : public PopUp {
public:
    using Mode = PiggyEventMode;
    static constexpr char SCENE_NAME[] = "PiggyEventPopUp";

    static void createPopUp(PaymentProductId productId, Callback<void(PiggyEventPopUp&)> callback,
                            CallbackVoid onDropped = {});

    void init(const PaymentProductId& productId);
    static Mode getCurrentMode();
    void setMode(Mode mode);
    static int getCurCrystalsAmount();
    void setTimer();
    void updatePurchaseLabel(const PaymentProductId& productId);
    void updatePiggyCoins(int coinsAmount);
    Mode mode() const { return mode_; }

    SignalVoid signalPurchasePiggyBankClick;

private:
    bool needsTopPanel() const override { return true; }
    void onFirstFrame() override;
    void onPopUpFullyVisible() override;
    void initSmallPrizes();
    void onSmallPrizeClick(PiggyEventGoal& prize, int index);
    Ref<PiggyPrizeInfoWidget> createInfoWidget(PiggyEventGoal& prize, int index) const;
    void onOkClick();
    void onPurchaseClick();
    std::vector<PiggyEventGoal*> prizesPositions() const;
    Task<void> tryToGiveFreePrizes();
    Task<void> launchCoinsFlyAnimation();

    Child<PiggyEventBar> piggyEventBar_{this};
    OptionalChild<BackwardTimer> timerLabel_{this, "timer"};
    Child<CandyLabel> coinsLabel_{this, "coinsLabel"};
    Child<CandyButton> okButton_{this, "okButton"};
    Child<CandyButton> purchaseButton_{this, "purchaseButton"};
    Child<StateLayout> stateLayout_{this};
    OptionalChild<PiggyEventGoal> prize0_{this, "prize0"};
    OptionalChild<PiggyEventGoal> prize1_{this, "prize1"};
    OptionalChild<PiggyEventGoal> prize2_{this, "prize2"};
    Child<SceneObject> crystalsFlyAnimationTransform_{this, "crystalsFlyFrom"};
    Ref<PiggyPrizeInfoWidget> currentPiggyPrizeInfoWidget_;
    int scoreToAddDuringAnimation_ = 0;
    Mode mode_ = Mode::InitialMode;
};
