#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_label.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/christmas/ui/christmas_store_section.h"
#include "platform/base/weak.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_view.h"

class PiggyEventGoal;
class PrizeViewersInfoWidget;

/// The event's bar: the purchases made out of the fifteen, with a mark at each stage.
class ChristmasEventBar final : public Component {
public:
    void init();
    /// Each mark at its stage's purchases out of the number of offers.
    void setRewardsPositions();
    void updateBarValue();

private:
    Child<ProgressBar> progressRunner_{this, "progressRunner"};
    OptionalChild<SceneObject> stage0_{this, "stage0"};
    OptionalChild<SceneObject> stage1_{this, "stage1"};
    OptionalChild<SceneObject> stage2_{this, "stage2"};
};

/// The "Christmas Event": the time left, the lollipops, the bar with its stage rewards, and the
/// lollipop shop in two sections. Buying flies lollipops to the card, shows a stage reward when
/// one is reached, and takes the player to the avatar's episode to try the new things on. A stage
/// reached and not yet granted, by a purchase cut short, is shown and granted when it opens.
class ChristmasEventPopUp final : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "ChristmasEventPopUp";

    /// `onClosed` comes once, when the player closes it, or at once when it cannot open. It goes
    /// with the pop-up through the final reward's detour.
    static void createPopUp(CallbackVoid onClosed);

    SceneObject& currencyLabelObject() const { return lollipopLabel_->sceneObject(); }
    SceneObject& firstOffer() const { return avatarClothesSection_->getFirstOffer(); }
    ScrollView& itemsScroll() const { return *scrollView_; }
    SceneObject& itemsSection() const { return *itemsSection_; }
    ChristmasStoreSection& clothesSection() const { return *avatarClothesSection_; }
    void hideInfoPopup();
    bool canAcceptClicks() const override;

private:
    void init(CallbackVoid onClosed);
    bool tryToClose() override { return !isAnimationActive_; }
    void onPopUpFullyVisible() override;
    void updatePrizes();
    std::vector<PiggyEventGoal*> rewardIcons() const;
    void onSmallPrizeClick(PiggyEventGoal& prize, int index);
    void onItemBuyClick(const Ref<ChristmasShopItem>& shopItem);
    Task<void> flyLollipops(Ref<ChristmasShopItem> shopItem,
                            std::optional<ChristmasEventReward> reached);
    void onLollipopFlyAnimationEnd(const Ref<ChristmasOfferItem>& offerItem,
                                   const std::optional<ChristmasEventReward>& additionalReward);
    void grantWaitingReward(const ChristmasEventReward& reward);
    void openHowToPlay();
    void onFinalRewardButtonClick();

    Child<BackwardTimer> timer_{this, "timer"};
    Child<CandyLabel> lollipopLabel_{this, "lollipopLabel"};
    Child<ScrollView> scrollView_{this, "itemsScroll"};
    Child<GGButton> infoButton_{this, "infoButton"};
    Child<GGButton> finalRewardButton_{this, "finalRewardButton"};
    Child<ChristmasStoreSection> avatarClothesSection_{this, "clothesSection"};
    Child<ChristmasStoreSection> avatarDecorSection_{this, "decorSection"};
    Child<ChristmasEventBar> eventBar_{this};
    OptionalChild<PiggyEventGoal> stage0_{this, "stage0"};
    OptionalChild<PiggyEventGoal> stage1_{this, "stage1"};
    Child<SceneObject> itemsSection_{this, "itemsSection"};
    std::string infoWidgetTemplate_ = "prizeBubble";
    Weak<PrizeViewersInfoWidget> currentInfoWidget_;
    int currentInfoIndex_ = -1;
    bool isAnimationActive_ = false;
    /// The start route's, or none.
    CallbackVoid onClosed_;
};

/// The final reward, and the way to the board to earn more lollipops.
class ChristmasFinalRewardPopup final : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "ChristmasFinalRewardPopup";

    /// `onHidden` comes when it has hidden, whatever hid it, or when it could not open.
    static void createPopUp(CallbackVoid onHidden);

private:
    void init();
    static void onOkButtonClick();

    Child<GGButton> goButton_{this, "goButton"};
};

/// Takes the player to the avatar's episode and replays the decor choice of each reward's task,
/// with its decors preselected.
namespace ChristmasAvatarScene {

Task<void> tryToOpenAvatarScene(std::vector<TransactionBenefit> rewards);

} // namespace ChristmasAvatarScene
