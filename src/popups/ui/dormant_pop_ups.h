#pragma once

#include "app/scenes/game_scene.h"
#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/candy_label.h"
#include "catalog/merge_item_quantity.h"
#include "economy/rewards/transaction_benefit.h"
#include "platform/scene/state_layout.h"

#include <memory>

// Pop-ups that are complete but that no flow of the game opens. Each opens on a scene, is filled
// at creation, and is then handed to the callback.

NAMED_ENUM(GiftTypeStates, Small = 1, Medium = 2, Big = 3);

/// A gift opened: its boosters and lives, and for the big one its coins first.
class OpenGiftPopUp final : public PopUp {
public:
    static constexpr float PAUSE_BETWEEN_BOOSTERS_ANIMATION = 0.15f;
    static constexpr float BOOSTER_SCALE_DURATION = 0.2f;
    static constexpr float COINS_FADE_DURATION = 0.2f;
    static constexpr float BOOSTERS_LIVES_SHOW_DURATION = 0.2f;

    struct Params {
        GiftTypeStates giftId = GiftTypeStates::Small;
        std::optional<TransactionBenefit> bonusGift;
        CallbackVoid callback;
    };

    static void createPopUp(GameScene& parent, Params params,
                            Callback<void(OpenGiftPopUp&)> callback = {});
    void init(Params params);

private:
    void onPopUpFullyVisible() override;
    bool tryToClose() override;
    Task<void> showBoostersAndLives();

    Child<StateLayout> giftLayout_{this, "gift"};
    Child<SceneObject> coins_{this, "coins"};
    Child<Label> livesLabel_{this, "livesLabel"};
    Child<Widget> boostersAndLives_{this, "boostersAndLives"};
    Child<CandyButton> getButton_{this, "getButton"};
    Params params_;
    bool isClosing_ = false;
};

/// A chest of coins from a neighbour, who signs a letter for some kinds of present.
class ChestCoinsPopUp final : public PopUp {
public:
    struct Params {
        int coins_quantity = 1000;
        int textType = 0;
        int iconType = 0;
    };

    static void createPopUp(GameScene& parent, Params params,
                            Callback<void(ChestCoinsPopUp&)> callback = {});
    void init(Params params);

private:
    void claim();

    Child<Label> mainText_{this, "mainText"};
    Child<Label> signature_{this, "signature"};
    Child<CandyLabel> coinsLabel_{this, "coinsLabel"};
    Child<SpriteWidget> mainIcon_{this, "mainIcon"};
    Child<SceneObject> icons_{this, "icons"};
    Child<CandyButton> claimButton_{this, "claimButton"};
    int coinsLeft_ = 0;
};

/// One prize of the day's end: its picture and amount.
class CompleteDayPrizeIcon : public Component {
public:
    Child<Label> label{this, "label"};
    Child<SpriteWidget> icon{this, "icon"};
};

/// The end of a day, with the prizes it brought.
class CompleteDayPopUp final : public PopUp {
public:
    using PrizeIcon = CompleteDayPrizeIcon;

    struct Params {
        std::vector<MergeItemQuantity> prizeItems;
    };

    static void createPopUp(GameScene& parent, Params params,
                            Callback<void(CompleteDayPopUp&)> callback = {});
    void init(const Params& params);

private:
    Child<SceneObject> title_{this, "titleNode"};
    Child<CandyButton> continueButton_{this, "continueButton"};
};

/// A new day has begun; it goes by itself.
class NewDayPopUp final : public PopUp {
public:
    static void createPopUp(GameScene& parent, Callback<void(NewDayPopUp&)> callback = {});
    void init();

private:
    Child<SceneObject> title_{this, "titleNode"};
};

/// How many unlocked items the new day's reward shows.
NAMED_ENUM(NewDayModificationsMode, OneItem = 1, TwoItems = 2, ThreeItems = 3, FourItems = 4,
           FiveItems = 5, SixItems = 6);

/// What a new day unlocked, with its crystals.
class ModificationsRewardPopUp final : public PopUp {
public:
    static constexpr int MAX_ITEMS = 6;
    using NewDayModificationsMode = ::NewDayModificationsMode;

    /// The new day's reward: crystals, and the pictures of the items it unlocks.
    struct NewDayRewardInfo {
        int rewardCrystals = 0;
        std::vector<std::string> unlockedItems;
    };
    struct Params {
        NewDayRewardInfo newDayRewardInfo;
    };

    static void createPopUp(GameScene& parent, Params params,
                            Callback<void(ModificationsRewardPopUp&)> callback = {});
    void init(const Params& params);

private:
    void onPopUpFullyVisible() override;

    Child<CandyLabel> rewardLabel_{this, "rewardLabel"};
    Child<StateLayout> itemsLayout_{this, "items"};
    Child<CandyButton> okButton_{this, "okButton"};
};

/// The story's opening, told in parts that show one after another, or at a tap.
class GameStoryPopUp final : public PopUp {
public:
    static constexpr float STARTING_DELAY = 0.1f;
    static constexpr float ONE_DURATION = 0.3f;
    static constexpr float ONE_DELAY = 1.2f;

    static void createPopUp(GameScene& parent, Callback<void(GameStoryPopUp&)> callback = {});
    void init();

private:
    void showNextPart(bool byClick);
    void scheduleNext(float delay);

    Child<SceneObject> parts_{this, "parts"};
    Child<Button> clickAnywhere_{this, "clickAnywhere"};
    Child<CandyButton> skipButton_{this, "skipButton"};
    std::vector<SceneObject*> waiting_;
    /// Counts the steps, so that a timed one that a tap has overtaken does nothing.
    int step_ = 0;
};

/// Advice on a hard level: a booster that might help.
class HintForStarterBoostersPopUp final : public PopUp {
public:
    struct Params {
        std::string recommendedBooster;
        std::shared_ptr<SignalVoid> signalOnUseBooster = std::make_shared<SignalVoid>();
        std::shared_ptr<SignalVoid> signalOnClose = std::make_shared<SignalVoid>();
    };

    static void createPopUp(GameScene& parent, Params params,
                            Callback<void(HintForStarterBoostersPopUp&)> callback = {});
    void init(Params params);

private:
    Child<Label> hint_{this, "hint"};
    Child<SpriteWidget> icon_{this, "icon"};
    Child<CandyButton> useButton_{this, "useButton"};
};

/// Whether the coins for a video come with the offer of one more.
NAMED_ENUM(RewardedVideoButtonsMode, Standart = 0, NoMore = 1);

/// Coins for a video, with the offer to watch one more.
class RewardedVideoPopUp final : public PopUp {
public:
    using ButtonsMode = RewardedVideoButtonsMode;

    struct Params {
        int coinsReward = 0;
        bool showWatchMore = false;
    };

    static void createPopUp(GameScene& parent, Params params,
                            Callback<void(RewardedVideoPopUp&)> callback = {});
    void init(const Params& params);

    SignalVoid signalOnWatchMore;
    SignalVoid onClaimClick;

private:
    Task<void> collect();

    Child<CandyLabel> coinsLabel_{this, "coinsLabel"};
    Child<StateLayout> buttonsLayout_{this, "buttons"};
    Child<CandyButton> collectButton_{this, "collectButton"};
    Child<CandyButton> watchMoreButton_{this, "watchMoreButton"};
    int coinsLeft_ = 0;
    bool isCollecting_ = false;
};
