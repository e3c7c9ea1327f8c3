/*
 * Turns the state of the selected cell into texts, buttons and prices, and clicks on those buttons
 * into purchases, sales and undos. On a refresh, setItemDescription fills in the texts and ends
 * the idle state, then updateAvailableActions stores the content, drops the old offers and lets a
 * render method set up new ones. Clicks read that stored state, so they act on what the latest
 * refresh offered. With nothing selected, the idle methods clear the selection. init must come
 * first, since it supplies the input handler that the clicks and runner() rely on.
 */
#include "board_scene/info/merge_info_panel.h"

#include "analytics/analytics_manager.h"
#include "app/icons/global_icon_storage.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_input_handler.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/ui/merge_scene_theme.h"
#include "board_scene/board_scene_lessons.h"
#include "board_scene/info/item_description.h"
#include "core/text/time_format.h"
#include "core/text/translation.h"
#include "economy/ads/video_ads.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/monetization/progressive_video_manager.h"
#include "framework/patterns/provided.h"
#include "platform/render/sprite.h"

REGISTER_COMPONENT(MergeInfoPanel);

namespace {

using ActionType = ButtonAction::ActionType;

constexpr int LONGEST_SHORT_PRICE = 99;
/// A title that one line would shrink below this share of its size takes two lines.
constexpr float SMALLEST_ONE_LINE_TITLE = 0.85f;
constexpr float LONG_PRICE_FONT_SIZE = 30;

bool isVideoReady() {
    return GameRewardedVideo::Manager().isReadyToShow();
}

// Adds up the rarity of the required items and compares the sum with the policy's limit: with a
// limit of 5, rarities 2 and 3 pass, 2 and 4 do not. A requirement without an item counts as 0,
// but a mixer with no requirements at all fails.
bool isCorrectRarityForReroll(const MergeCellContent& mixer,
                              const MixerMonetizationPolicy& policy) {
    float rarity = 0;
    for (const MergeItemRequirement& requirement : mixer.requiredItems) {
        const MergeItem* item = requirement.item();
        rarity += item ? item->rarity : 0;
    }
    return !mixer.requiredItems.empty() &&
           rarity <= static_cast<float>(policy.maxRarityForMixerReroll);
}

} // namespace

void MergeInfoPanel::init(Ref<MergeInputHandler> newInputHandler) {
    inputHandler_ = std::move(newInputHandler);
    // Must be read before the first offer, because offerForCrystals changes the size on this same
    // label.
    priceFontSize_ = buttonSpeedUpCrystals_->label().fontSize();
    // The listeners read the stored action when the click comes, not now, so they need no new
    // registration when the offer changes.
    buttonSpeedUpCrystals_->signalOnClick().AddListener(
        this, [this] { startPurchase(crystalsButtonAction_); });
    buttonSpeedUpRewardedVideo_->signalOnClick().AddListener(
        this, [this] { startPurchase(rewardedVideoButtonAction_); });
    buttonOpenChest_->signalOnClick().AddListener(this, [this] { openChestClick(); });
    buttonSellButton_->signalOnClick().AddListener(this, [this] { onSellClick(); });
    buttonUndo_->signalOnClick().AddListener(this, [this] { onUndoClick(); });

    buttonSellButton_->rightIconPlace()->setSprite(
        GlobalIconStorage::Instance().consumableSprites.getIcon(
            enumName(runner().mergeRules().sellType)));
    infoButton_->setTheme(runner().mergeTableController().sceneTheme());
}

void MergeInfoPanel::setTheme(const MergeSceneTheme& theme) {
    background_->setImage(theme.infoPanelBackground);
    infoButton_->setTheme(theme);
    descriptionTitle_->setColor(theme.infoPanelTextColor);
}

// Needs an input handler that still has a game runner. The click handlers that call it get past
// isBlocked() first, which checks for one.
MergeGameRunner& MergeInfoPanel::runner() const {
    return *Ref(inputHandler_->gameRunner());
}

// Can be called in every frame: the texts are set only when another state was shown before, while
// the buttons are hidden each time.
void MergeInfoPanel::setDescriptionHowToPlay() {
    if (idleLayout_ != ActionsLayout::NoActions) {
        showIdleText(Translation::_("TAP on an item to see information about it."),
                     ActionsLayout::NoActions);
    }
    hideInfoPanelButtons();
}

void MergeInfoPanel::setDescriptionUndo() {
    if (idleLayout_ != ActionsLayout::UndoOnly) {
        showIdleText(Translation::_("Sold item by mistake? You can undo and restore the item."),
                     ActionsLayout::UndoOnly);
    }
    hideInfoPanelButtons();
}

// Uses setLayout, so layoutSubject() keeps its last value while the panel is idle. Dropping the
// selection makes purchase and sell clicks do nothing, and makes setItemDescription write its
// texts again even if the same item is selected next.
void MergeInfoPanel::showIdleText(const std::string& text, ActionsLayout layout) {
    idleLayout_ = layout;
    textsStateLayout_->setState("Idle");
    infoTitle_->setText("");
    descriptionTitle_->setText(text);
    setLayout(layout);
    resetLastSelectedItem();
}

// lastSelectedItemInfo_ may stay stale, because it is read only after lastSelectedItem_ has proved
// to be set.
void MergeInfoPanel::resetLastSelectedItem() {
    lastSelectedItem_ = nullptr;
    selectedContent_ = nullptr;
}

void MergeInfoPanel::hideInfoPanelButtons() {
    infoButton_->sceneObject().setActive(false);
    tutorialArrow_->sceneObject().setActive(false);
}

// Both the item and its info must be unchanged to skip the work: the same item needs new texts
// when, say, its cell is no longer blocked.
void MergeInfoPanel::setItemDescription(const MergeItem& item, const MergeItemInfo& info) {
    if (lastSelectedItem_ == &item && lastSelectedItemInfo_ == info) {
        return;
    }
    lastSelectedItem_ = &item;
    lastSelectedItemInfo_ = info;
    idleLayout_.reset();

    const ItemDescription description = ItemDescription::of(item, info);
    textsStateLayout_->setState("Item");
    infoTitle_->setText(description.title);
    descriptionTitle_->setText(description.text);
}

// The first matching state wins, so the order is a priority: a blocked item with a running timer
// is offered its unlocking, not a speed-up, and selling comes up only when nothing else applies.
// Call it after setItemDescription, since fitTitle does nothing while an idle text is shown.
void MergeInfoPanel::updateAvailableActions(Ref<MergeCellContent> content,
                                            const MergeItemInfo& info, bool isFlying) {
    selectedContent_ = std::move(content);
    // Both offers are dropped first, so that a render method that sets none leaves nothing to buy
    // from the previous refresh.
    crystalsButtonAction_.reset();
    rewardedVideoButtonAction_.reset();
    infoButton_->sceneObject().setActive(!selectedContent_->item->hideInfoButton);
    infoButton_->setItem(selectedContent_->item);

    if (info.isBlocked && info.bubbleUnlock) {
        renderBubbleMode(info);
    } else if (info.isBlocked) {
        renderUnblockMode(info);
    } else if (info.lockedChestInfo) {
        renderUnlockChestMode(*info.lockedChestInfo);
    } else if (selectedContent_->timeConstraintInfo) {
        renderSpeedUpMode(true);
    } else if (info.isRequireItems) {
        renderRequirementMode();
    } else if (info.canSell() && !isFlying) {
        renderSellMode(info);
    } else {
        publishLayout(ActionsLayout::NoActions);
    }
    tutorialArrow_->sceneObject().setActive(false);
    fitTitle();
}

// Chooses between the one-line and the two-line title. With a label 200 wide, a title that
// measures 230 counts as 195.5 and stays on one line; one that measures 240 counts as 204 and
// takes the "LongItem" state.
void MergeInfoPanel::fitTitle() {
    if (idleLayout_) {
        return;
    }
    // The buttons beside the texts decide the title's width.
    actionsStateLayout_->flush();
    Widget& texts = *textsStateLayout_->sceneObject().asWidget();
    texts.updateAnchors();
    Label& title = infoTitle_->label();
    title.updateAnchors();
    // Room, wrapping and shrinking are switched off in this copy, as they would hide the width
    // that the title would like to have.
    TextFormat oneLine = title.block().format();
    oneLine.room = {};
    oneLine.wrap = false;
    oneLine.shrinkToFit = false;
    // The text comes from the fading label's text(), because the inner label may still hold the
    // old title during a fade-out.
    const bool fits =
        oneLineWidth(oneLine, infoTitle_->text()) * SMALLEST_ONE_LINE_TITLE <= title.width();
    textsStateLayout_->setState(fits ? "Item" : "LongItem");
}

float MergeInfoPanel::oneLineWidth(const TextFormat& format, std::string text) {
    // The widths hold for one format only, so a different format empties the cache before the
    // lookup.
    if (!(format == oneLineFormat_)) {
        oneLineWidths_.clear();
        oneLineFormat_ = format;
    }
    auto width = oneLineWidths_.find(text);
    if (width == oneLineWidths_.end()) {
        // The block takes the text before the text is moved into the map as the key.
        TextBlock block;
        block.setFormat(format);
        block.setText(text);
        width = oneLineWidths_.emplace(std::move(text), block.size().x).first;
    }
    return width->second;
}

void MergeInfoPanel::setLayout(ActionsLayout layout) {
    actionsStateLayout_->setState(layout);
}

// Also tells the observers of layoutSubject(). The bubble, blocked-cell and idle paths call
// setLayout instead, so going from an item for sale to a bubble leaves the subject at SellOnly.
void MergeInfoPanel::publishLayout(ActionsLayout layout) {
    setLayout(layout);
    layoutSubject_.setValue(layout);
}

// Stores the action and shows its price together, so that the click charges for what the button
// says. The font size is set either way because the button is reused: 99 keeps the layout's size,
// 100 takes the smaller constant, and a later 50 must get the first size back.
void MergeInfoPanel::offerForCrystals(ActionType actionType, int price) {
    crystalsButtonAction_ = {actionType, price};
    buttonSpeedUpCrystals_->label().setFontSize(price > LONGEST_SHORT_PRICE ? LONG_PRICE_FONT_SIZE
                                                                            : priceFontSize_);
    buttonSpeedUpCrystals_->setCoinsQuantity(price);
}

// Serves both timed items and chests that are being opened; the latter pass false and so get no
// video. Without a timer there is nothing to offer.
void MergeInfoPanel::renderSpeedUpMode(bool isVideoAllowed) {
    const std::optional<TimeConstraintInfo>& timer = selectedContent_->timeConstraintInfo;
    if (!timer) {
        publishLayout(ActionsLayout::NoActions);
        return;
    }
    const int price = nextSpeedUpFree_ ? 0 : timer->speedUpPrice;
    offerForCrystals(ActionType::SpeedUpCrystals, price);
    bubbleTimer_->startTimer(timer->timeTo);

    const auto videoTime = static_cast<int>(timer->speedUpVideoTimeAmount);
    // A free speed-up leaves no reason for a video, and a video that takes off 0 milliseconds is
    // not offered.
    if (isVideoAllowed && !nextSpeedUpFree_ && videoTime > 0 && isVideoReady()) {
        rewardedVideoButtonAction_ = {ActionType::SpeedUpVideo, videoTime};
    }
    if (rewardedVideoButtonAction_) {
        publishLayout(ActionsLayout::SpeedUpCrystalsRewarded);
    } else {
        // A price of 0 reads as free whether it comes from nextSpeedUpFree_ or from the timer
        // itself, but only when no video is offered.
        publishLayout(price == 0 ? ActionsLayout::SpeedUpFree
                                 : ActionsLayout::SpeedUpCrystalsTimer);
    }
    Provided<IBoardSceneLessons>::get().trySpeedUp(runner());
}

// The layout starts as NoActions and stays so for a video-only bubble without a ready video, or
// for a price of 0 or less. With RvOrCrystals, a price of 20 and a ready video, both actions are
// set and the layout is UnlockBubble; without the video it is UnlockBubbleNoVideo; with
// nextBubbleUnlockFree_ the price is 0 and the video is left out.
void MergeInfoPanel::renderBubbleMode(const MergeItemInfo& info) {
    ActionsLayout layout = ActionsLayout::NoActions;
    if (info.bubbleUnlockType == BubbleUnlockType::RvOnly) {
        if (isVideoReady()) {
            rewardedVideoButtonAction_ = {ActionType::UnlockBubbleVideo};
            layout = ActionsLayout::UnlockBubbleVideoOnly;
        }
    } else if (info.unblockPrice > 0) {
        offerForCrystals(ActionType::UnlockBubble, nextBubbleUnlockFree_ ? 0 : info.unblockPrice);
        layout = nextBubbleUnlockFree_ ? ActionsLayout::UnlockBubbleFree
                                       : ActionsLayout::UnlockBubbleNoVideo;
        if (info.bubbleUnlockType == BubbleUnlockType::RvOrCrystals && !nextBubbleUnlockFree_ &&
            isVideoReady()) {
            rewardedVideoButtonAction_ = {ActionType::UnlockBubbleVideo};
            layout = ActionsLayout::UnlockBubble;
        }
    }
    if (selectedContent_->tag == MergeCellContentTag::BubblePause) {
        bubbleTimer_->stopTimer();
    } else {
        bubbleTimer_->startTimer(info.bubbleExpireTime);
    }
    setLayout(layout);
    if (info.bubbleUnlockType == BubbleUnlockType::RvOrCrystals) {
        Provided<IBoardSceneLessons>::get().tryBubbleUnlock(runner());
    }
}

void MergeInfoPanel::renderUnblockMode(const MergeItemInfo& info) {
    if (info.unblockPrice < 1) {
        setLayout(ActionsLayout::NoActions);
        return;
    }
    offerForCrystals(ActionType::UnlockBlockedCell, info.unblockPrice);
    setLayout(ActionsLayout::UnlockBlockedCell);
}

// A chest that can be opened comes first and costs nothing here: its button shows how long the
// opening takes.
void MergeInfoPanel::renderUnlockChestMode(const LockedChestInfo& chest) {
    if (chest.canBeOpened) {
        buttonOpenChest_->setButtonText(
            TimeFormatMS::formatTimeSingleComponent(chest.openChestDuration));
        publishLayout(ActionsLayout::OpenChest);
        Provided<IBoardSceneLessons>::get().tryOpenChest(runner());
    } else if (chest.isBeingOpened) {
        renderSpeedUpMode(false);
    } else if (chest.blockedByOtherChest && !chest.isOpened) {
        // The price covers the whole opening time, as this chest has not begun to open. The layout
        // is shared with blocked cells; the stored action is what tells the two apart.
        offerForCrystals(ActionType::UnlockChest,
                         runner().mergeRules().pricing.getSpeedUpPrice(chest.openChestDuration));
        publishLayout(ActionsLayout::UnlockBlockedCell);
    } else {
        publishLayout(ActionsLayout::NoActions);
    }
}

void MergeInfoPanel::renderRequirementMode() {
    const std::string& groupId = selectedContent_->item->groupId;
    const MonetizationManager& monetization = MonetizationManager::Instance();
    const MixerMonetizationPolicy policy =
        monetization.policy().getMixerMonetizationPolicy(groupId);
    ProgressiveVideoManager& videos = ProgressiveVideoManager::Instance();
    videos.updateTimer(groupId);

    // The conditions limit the video only. Rerolling for crystals is offered whatever the rarity.
    const bool offersVideo = isCorrectRarityForReroll(*selectedContent_, policy) &&
                             isVideoReady() && videos.canWatchVideo(groupId) &&
                             monetization.allowRerlollMixerForRV();
    offerForCrystals(ActionType::RerollMixerCrystals, policy.rerollPriceInCrystals);
    rewardedVideoButtonAction_ = {ActionType::RerollMixerVideo};
    publishLayout(offersVideo ? ActionsLayout::MixerReroll : ActionsLayout::MixerRerollNoVideo);
}

void MergeInfoPanel::renderSellMode(const MergeItemInfo& info) {
    buttonSellButton_->setCoinsQuantity(info.sellPrice);
    publishLayout(ActionsLayout::SellOnly);
}

// Clears the exceptions on each call, so setAllowedButtons must come after disableButtons, or its
// choice is lost.
void MergeInfoPanel::setButtonsDisabled(bool disabled) {
    isButtonsDisabled_ = disabled;
    allowedButtons_ = None;
    if (disabled) {
        infoButton_->disableButton();
    } else {
        infoButton_->enableButton();
    }
}

// AllowedButton values are bits: with ButtonSell (1) allowed, selling gives 1 & 1 and passes,
// undoing gives 1 & 2 = 0 and is blocked. The default None matches no bit, so purchases and chest
// opening stay blocked for as long as the buttons are disabled.
bool MergeInfoPanel::isBlocked(AllowedButton button) const {
    return !inputHandler_->gameRunner() || (isButtonsDisabled_ && !(allowedButtons_ & button));
}

// Takes the action by value, because the next refresh resets the member it came from. A click
// during an unfinished purchase is dropped, not queued, so one panel runs one purchase at a time.
void MergeInfoPanel::startPurchase(std::optional<ButtonAction> action) {
    if (action && selectedContent_ && !isBlocked() && purchase_.isDone()) {
        purchase_ = makeRef<CellPurchase>(runner(), selectedContent_, *action)->run();
    }
}

void MergeInfoPanel::openChestClick() {
    if (!isBlocked()) {
        inputHandler_->openChest();
    }
}

void MergeInfoPanel::onSellClick() {
    const MergeItem* item = lastSelectedItem_;
    if (!item || isBlocked(ButtonSell)) {
        return;
    }
    // Item and price are read before the sale, because the selection they come from may be reset
    // by it.
    const int price = lastSelectedItemInfo_.sellPrice;
    inputHandler_->sellItem();
    AnalyticsManager::Instance().logMergeItemSell(*item, price,
                                                  runner().mergeTableController().eventInfo());
}

void MergeInfoPanel::onUndoClick() {
    // Fetched before the undo, after which the next item to undo may be another one.
    const MergeItem* item = inputHandler_->getNextUndoItem();
    if (!item || isBlocked(ButtonUndo)) {
        return;
    }
    inputHandler_->undoSoldItem();
    AnalyticsManager::Instance().logMergeItemUndoSell(*item, item->sellPrice,
                                                      runner().mergeTableController().eventInfo());
}
