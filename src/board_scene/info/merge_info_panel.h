#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/tutorial_arrow.h"
#include "board/ui/merge_item_info_button.h"
#include "board_scene/info/cell_purchase.h"
#include "board_scene/info/fade_in_out_label.h"
#include "framework/subjects/subject.h"

#include <map>
#include <string>

class MergeInputHandler;

/// The sets of buttons that the info panel can offer; the variants of its layout. In the `Free`
/// ones the price button reads "Free", a word that takes a wider button than a price.
NAMED_ENUM(ActionsLayout, NoActions, SpeedUpCrystalsTimer, SpeedUpCrystalsRewarded, SpeedUpFree,
           OpenChest, SellOnly, UndoOnly, UnlockBubble, UnlockBubbleNoVideo, UnlockBubbleFree,
           UnlockBubbleVideoOnly, UnlockBlockedCell, MixerReroll, MixerRerollNoVideo);

/// The strip under the board that describes the selected item and offers what can be done with it.
/// The board refreshes it in every frame, and it acts only through the board's input handler.
class MergeInfoPanel : public Component {
public:
    enum AllowedButton { None = 0, ButtonSell = 1, ButtonUndo = 2 };

    void init(Ref<MergeInputHandler> newInputHandler);
    void setTheme(const MergeSceneTheme& theme);

    // With nothing selected
    void setDescriptionHowToPlay();
    void setDescriptionUndo();
    // With an item selected. One that is flying, or is not drawn, cannot be sold.
    void setItemDescription(const MergeItem& item, const MergeItemInfo& info);
    void updateAvailableActions(Ref<MergeCellContent> content, const MergeItemInfo& info,
                                bool isFlying);
    void resetLastSelectedItem();
    void hideInfoPanelButtons();

    // For tutorials
    void disableButtons() { setButtonsDisabled(true); }
    void enableButtons() { setButtonsDisabled(false); }
    /// Lets those `AllowedButton`s through while the buttons are disabled.
    void setAllowedButtons(int buttons) { allowedButtons_ = buttons; }
    bool nextSpeedUpFree() const { return nextSpeedUpFree_; }
    void setNextSpeedUpFree(bool isFree) { nextSpeedUpFree_ = isFree; }
    bool nextBubbleUnlockFree() const { return nextBubbleUnlockFree_; }
    void setNextBubbleUnlockFree(bool isFree) { nextBubbleUnlockFree_ = isFree; }
    /// Tells of the speed-up, chest, reroll and sell layouts, and of an item without actions.
    const IBehaviorSubjectReadonly<ActionsLayout>& layoutSubject() const { return layoutSubject_; }
    CandyButton& buttonSpeedUpCrystals() const { return *buttonSpeedUpCrystals_; }
    CandyButton& buttonSpeedUpRewardedVideo() const { return *buttonSpeedUpRewardedVideo_; }
    CandyButton& buttonOpenChest() const { return *buttonOpenChest_; }
    CandyButton& buttonSellButton() const { return *buttonSellButton_; }
    CandyButton& buttonUndo() const { return *buttonUndo_; }
    MergeItemInfoButton& infoButton() const { return *infoButton_; }
    TutorialArrow& tutorialArrow() const { return *tutorialArrow_; }

private:
    MergeGameRunner& runner() const;
    void showIdleText(const std::string& text, ActionsLayout layout);
    void setLayout(ActionsLayout layout);
    void publishLayout(ActionsLayout layout);
    void offerForCrystals(ButtonAction::ActionType actionType, int price);
    void fitTitle();
    float oneLineWidth(const TextFormat& format, std::string text);

    void renderSpeedUpMode(bool isVideoAllowed);
    void renderBubbleMode(const MergeItemInfo& info);
    void renderUnblockMode(const MergeItemInfo& info);
    void renderUnlockChestMode(const LockedChestInfo& chest);
    void renderRequirementMode();
    void renderSellMode(const MergeItemInfo& info);

    void setButtonsDisabled(bool disabled);
    bool isBlocked(AllowedButton button = None) const;
    void startPurchase(std::optional<ButtonAction> action);
    void openChestClick();
    void onSellClick();
    void onUndoClick();

    Child<SpriteWidget> background_{this, "background"};
    Child<StateLayout> actionsStateLayout_{this};
    Child<StateLayout> textsStateLayout_{this, "texts"};
    Child<FadeInOutLabel> infoTitle_{this, "infoTitle"};
    Child<FadeInOutLabel> descriptionTitle_{this, "description"};
    Child<CandyButton> buttonSpeedUpCrystals_{this, "payCrystals"};
    Child<CandyButton> buttonSpeedUpRewardedVideo_{this, "watchVideo"};
    Child<CandyButton> buttonOpenChest_{this, "openChest"};
    Child<CandyButton> buttonSellButton_{this, "sell"};
    Child<CandyButton> buttonUndo_{this, "undo"};
    Child<MergeItemInfoButton> infoButton_{this};
    Child<BackwardTimer> bubbleTimer_{this};
    Child<TutorialArrow> tutorialArrow_{this};

    Ref<MergeInputHandler> inputHandler_;
    const MergeItem* lastSelectedItem_ = nullptr;
    MergeItemInfo lastSelectedItemInfo_;
    Ref<MergeCellContent> selectedContent_;
    BehaviorSubjectEnum<ActionsLayout> layoutSubject_{ActionsLayout::NoActions};
    std::optional<ButtonAction> crystalsButtonAction_;
    std::optional<ButtonAction> rewardedVideoButtonAction_;
    Task<void> purchase_ = completedTask();
    /// The layout whose idle text is shown; none while an item is selected.
    std::optional<ActionsLayout> idleLayout_;
    /// Each title's width on one line in `oneLineFormat_`, so that a title is shaped once, not
    /// at every selection.
    std::map<std::string, float, std::less<>> oneLineWidths_;
    TextFormat oneLineFormat_;

    bool isButtonsDisabled_ = false;
    int allowedButtons_ = None;
    /// As the layout gives it, for a price that is not long.
    float priceFontSize_ = 0;
    bool nextSpeedUpFree_ = false;
    bool nextBubbleUnlockFree_ = false;
};
