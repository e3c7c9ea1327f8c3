/*
 * Fills and runs a set of pop-ups for gifts, coins, the change of day, the story and a booster
 * hint. Each createPopUp goes through openFilled, which lets init set the texts, icons and buttons
 * before the caller's callback sees the pop-up. After that they are driven by button clicks,
 * tweens and timers, and most end by calling hideInitiated. Prizes are matched to places in the
 * layout by position, and places without a prize are mostly switched off. Where a wait may outlast
 * the pop-up or meet a second tap, a flag or a hide check guards the next step.
 */
#include "popups/ui/dormant_pop_ups.h"

#include "app/prizes/prize_flights.h"
#include "board/ui/all_merge_items_rendering.h"
#include "catalog/items_list.h"
#include "core/sound/sound_manager.h"
#include "core/text/numbers_format.h"
#include "core/text/time_format.h"
#include "core/text/translation.h"
#include "core/tween/easing.h"
#include "core/tween/tween_manager.h"
#include "economy/rewards/transaction_items.h"
#include "platform/base/log.h"
#include "platform/render/sprite.h"

#include <fmt/core.h>

REGISTER_COMPONENT(OpenGiftPopUp);
REGISTER_COMPONENT(ChestCoinsPopUp);
REGISTER_COMPONENT(CompleteDayPopUp);
REGISTER_COMPONENT(CompleteDayPrizeIcon);
REGISTER_COMPONENT(NewDayPopUp);
REGISTER_COMPONENT(ModificationsRewardPopUp);
REGISTER_COMPONENT(GameStoryPopUp);
REGISTER_COMPONENT(HintForStarterBoostersPopUp);
REGISTER_COMPONENT(RewardedVideoPopUp);

namespace {

constexpr const char* NEW_DAY_SOUND = "new_day";

/// Opens the pop-up of that scene name, lets `fill` set it up, then hands it on.
template <class PopUpType>
void openFilled(GameScene& parent, std::string name,
                std::type_identity_t<Callback<void(PopUpType&)>> fill,
                std::type_identity_t<Callback<void(PopUpType&)>> callback) {
    // PopUpType is named by the caller, since type_identity_t keeps it from being deduced; that is
    // what lets plain lambdas be passed. Both callbacks are copied into the lambda because opening
    // may outlive this call. The caller's callback may be empty, while fill must be set.
    PopUp::openPopUp<PopUpType>(parent, std::move(name), [fill, callback](PopUpType& popUp) {
        fill(popUp);
        if (callback) {
            callback(popUp);
        }
    });
}

/// The children of that name, in the layout's order.
std::vector<SceneObject*> childrenNamed(SceneObject& root, std::string_view name) {
    // Callers pair the nth match with the nth prize, so the order of the result matters as much as
    // its contents.
    std::vector<SceneObject*> found;
    for (SceneObject* object : root.findAll<SceneObject>(true)) {
        if (object->name() == name) {
            found.push_back(object);
        }
    }
    return found;
}

/// Grows from nothing to its size after a delay, overshooting a little.
void growIn(SceneObject& object, float delay, float duration) {
    // Set at once rather than when the tween begins, so the object stays unseen during the delay.
    object.setScale(0);
    UTweenManager::of(object).runAction(
        object, UTweenAction::DelayTime(delay).then(
                    UTweenAction::Ease(Easing::EaseOutBack, UTweenAction::ScaleTo(duration, 1))));
}

} // namespace

// The opened gift.

void OpenGiftPopUp::createPopUp(GameScene& parent, Params params,
                                Callback<void(OpenGiftPopUp&)> callback) {
    openFilled<OpenGiftPopUp>(
        parent, "OpenGiftPopUp", [params](OpenGiftPopUp& popUp) { popUp.init(params); },
        std::move(callback));
}

void OpenGiftPopUp::init(Params params) {
    // Kept for the pop-up's whole life: the gift is read again once the pop-up is visible, and the
    // callback when it closes.
    params_ = std::move(params);
    coins_->setActive(false);
    if (!params_.bonusGift) {
        Log::error("BonusGift is missing");
        return;
    }
    giftLayout_->setState(params_.giftId);
    getButton_->signalOnClick().AddListener(this, [this] { hideInitiated(); });
    setHideOnBlackOverlayClick(true);
    // Both switched off and transparent, so that when showBoostersAndLives switches it on, the
    // fade starts from nothing.
    boostersAndLives_->setActive(false);
    boostersAndLives_->setAlpha(0);
}

bool OpenGiftPopUp::tryToClose() {
    // The flag goes up before the callback runs, so neither a repeated request nor one made from
    // inside the callback runs it twice. Closing itself is never refused.
    if (!isClosing_) {
        isClosing_ = true;
        if (params_.callback) {
            params_.callback();
        }
    }
    return true;
}

void OpenGiftPopUp::onPopUpFullyVisible() {
    // Repeats the check in init, because showBoostersAndLives reads the gift without testing it.
    if (params_.bonusGift) {
        showBoostersAndLives();
    }
}

Task<void> OpenGiftPopUp::showBoostersAndLives() {
    // Holds a reference across the awaits below; gift points into params_ and needs this object to
    // stay.
    const Ref<OpenGiftPopUp> self(this);
    UTweenManager& tween = UTweenManager::of(*this);
    const TransactionBenefit& gift = *params_.bonusGift;
    // A big gift first shows its coins and fades them out, and the boosters wait for that. Other
    // gifts go straight to the boosters.
    if (params_.giftId == GiftTypeStates::Big) {
        coins_->setActive(true);
        livesLabel_->setText(TimeFormatMS::formatTimeSingleComponent(gift.unlimitedEnergy));
        co_await tween.runActionAndWait(*coins_,
                                        UTweenAction::FadeToWidget(COINS_FADE_DURATION, 0));
    }
    std::vector<SceneObject*> cells = childrenNamed(*boostersAndLives_, "booster");
    std::vector<SceneObject*> shown;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cells beyond the gift's items, and items that resolve to nothing, switch their cell off.
        // With 3 cells and 2 items the third cell goes dark; items beyond the last cell aren't
        // shown.
        const MergeItem* booster = i < gift.mergeItems.size() ? gift.mergeItems[i].item() : nullptr;
        cells[i]->setActive(booster != nullptr);
        if (!booster) {
            continue;
        }
        cells[i]->get<SpriteWidget>("icon").setSprite(
            AllMergeItemsRendering::getSpriteForItem(*booster));
        cells[i]->get<Label>("amount").setText(fmt::format("x{}", gift.mergeItems[i].amount));
        // Starts small but not at zero, ready for the loop at the end to grow it.
        cells[i]->setScale(0.1f);
        shown.push_back(cells[i]);
    }
    boostersAndLives_->setActive(true);
    co_await tween.runActionAndWait(*boostersAndLives_,
                                    UTweenAction::FadeToWidget(BOOSTERS_LIVES_SHOW_DURATION, 1));
    // The growth isn't awaited, only the pause is, so the cells start one after another and may
    // overlap if the pause is shorter than the growth.
    for (SceneObject* cell : shown) {
        tween.runAction(*cell, UTweenAction::ScaleTo(BOOSTER_SCALE_DURATION, 1));
        co_await tween.runActionAndWait(*cell,
                                        UTweenAction::DelayTime(PAUSE_BETWEEN_BOOSTERS_ANIMATION));
    }
}

// The neighbour's chest of coins.

void ChestCoinsPopUp::createPopUp(GameScene& parent, Params params,
                                  Callback<void(ChestCoinsPopUp&)> callback) {
    openFilled<ChestCoinsPopUp>(
        parent, "ChestCoinsPopUp", [params](ChestCoinsPopUp& popUp) { popUp.init(params); },
        std::move(callback));
}

// Picks the letter by textType and the picture by iconType, then leaves the coins to claim.
void ChestCoinsPopUp::init(Params params) {
    struct Letter {
        const char* title;
        const char* text;
        const char* signature;
    };
    using LazyTranslation::_;
    // The strings are only marked here and looked up further down, once the letter is settled.
    // This one stands for each textType without a case below.
    Letter letter{_("Congratulations"),
                  _("Hi, my friend! You have just found a treasure! There are a lot of coins for "
                    "you!"),
                  ""};
    switch (params.textType) {
    case 3:
        letter = {_("Thanks for the present,"),
                  _("It will help us in our florist business. If you will need some flowers "
                    "bushes, you will be always welcome in your garden."),
                  _("Your neighbour, Fred.")};
        break;
    case 4:
        letter = {_("Thanks for the truck,"),
                  _("It helped us to open our own cafe. We are sending you the first proceeds to "
                    "say thanks!"),
                  _("Your neighbours, Miguel and Zoriv.")};
        break;
    case 2:
        letter = {_("Congratulations"),
                  _("Hi, my friend. Thanks for your shipment. It is your reward."), ""};
        break;
    default:
        break;
    }
    setTitle(Translation::_(letter.title));
    mainText_->setText(Translation::_(letter.text));
    // Only a signature with text goes through the lookup; otherwise the label is cleared of
    // whatever the layout held.
    signature_->setText(*letter.signature ? Translation::_(letter.signature) : std::string());
    coinsLeft_ = params.coins_quantity;
    coinsLabel_->setText(NumbersFormat::formatLongNumber(coinsLeft_));
    const std::vector<SpriteWidget*> icons = icons_->findAll<SpriteWidget>(true);
    // An index outside the list falls back to the first icon: with 3 icons, both -1 and 3 give 0.
    // An empty list leaves the main icon as the layout has it.
    const int iconIndex = params.iconType >= 0 && params.iconType < static_cast<int>(icons.size())
                              ? params.iconType
                              : 0;
    if (!icons.empty()) {
        mainIcon_->setSprite(icons[iconIndex]->sprite());
    }
    claimButton_->signalOnClick().AddListener(this, [this] { claim(); });
}

void ChestCoinsPopUp::claim() {
    // Taken away before the flight starts, so the coins can't be claimed twice.
    claimButton_->sceneObject().setActive(false);
    const Ref<ChestCoinsPopUp> self(this);
    PrizeDestinations::startAnimation(
        makeRef<CoinsTransactionItem>(coinsLeft_),
        {.originPosition = coinsLabel_->sceneObject().worldPosition(),
         .onOnePortionAdded = {this,
                               [this](int64_t portion) {
                                   // Follows the coins as they land and stops at zero: 100 with
                                   // two portions of 60 shows 40, then 0.
                                   coinsLeft_ = std::max(0, coinsLeft_ - static_cast<int>(portion));
                                   coinsLabel_->setText(
                                       NumbersFormat::formatLongNumber(coinsLeft_));
                               }},
         .onAnimationFinished = {this, [this] { hideInitiated(); }}});
}

// The end of a day.

void CompleteDayPopUp::createPopUp(GameScene& parent, Params params,
                                   Callback<void(CompleteDayPopUp&)> callback) {
    openFilled<CompleteDayPopUp>(
        parent, "CompleteDayPopUp", [params](CompleteDayPopUp& popUp) { popUp.init(params); },
        std::move(callback));
}

void CompleteDayPopUp::init(const Params& params) {
    growIn(*title_, 0.1f, 1.4f);
    const std::vector<PrizeIcon*> icons = sceneObject().findAll<PrizeIcon>(true);
    // Timed to follow each other: each icon takes 0.7 seconds, so the next starts as the last one
    // ends, and the third is done at 3.5. The first overlaps the end of the title, which finishes
    // at 1.5.
    const float delays[] = {1.4f, 2.1f, 2.8f};
    for (size_t i = 0; i < icons.size(); ++i) {
        // Icons past the third have no delay of their own and keep the layout's scale.
        if (i < std::size(delays)) {
            growIn(icons[i]->sceneObject(), delays[i], 0.7f);
        }
        // An icon without a matching prize is switched off, so the layout may hold more icons than
        // the day has prizes.
        const MergeItem* item =
            i < params.prizeItems.size() ? params.prizeItems[i].item() : nullptr;
        icons[i]->sceneObject().setActive(item != nullptr);
        if (item) {
            icons[i]->icon->setSprite(AllMergeItemsRendering::getSpriteForItem(*item));
            icons[i]->label->setText(fmt::format("x{}", params.prizeItems[i].amount));
        }
    }
    continueButton_->signalOnClick().AddListener(this, [this] { hideInitiated(); });
    SoundManager::playEffect(NEW_DAY_SOUND);
}

// A new day.

void NewDayPopUp::createPopUp(GameScene& parent, Callback<void(NewDayPopUp&)> callback) {
    openFilled<NewDayPopUp>(
        parent, "NewDayPopUp", [](NewDayPopUp& popUp) { popUp.init(); }, std::move(callback));
}

void NewDayPopUp::init() {
    growIn(*title_, 0.1f, 1.4f);
    // Closes by itself after 4 seconds: the title's delay of 0.1 and growth of 1.4, then 2.5 to
    // read it. These repeat the numbers passed to growIn and must change with them.
    UTweenManager::of(*this).delayTime(0.1f + 1.4f + 2.5f, {this, [this] {
                                                                // The pop-up may already be on its way out when the
                                                                // timer fires, and a second hide must not be
                                                                // started.
                                                                if (!hideStarted()) {
                                                                    hideInitiated();
                                                                }
                                                            }});
}

// The new day's unlocked modifications.

void ModificationsRewardPopUp::createPopUp(GameScene& parent, Params params,
                                           Callback<void(ModificationsRewardPopUp&)> callback) {
    openFilled<ModificationsRewardPopUp>(
        parent, "ModificationsRewardPopUp",
        [params](ModificationsRewardPopUp& popUp) { popUp.init(params); }, std::move(callback));
}

void ModificationsRewardPopUp::init(const Params& params) {
    const NewDayRewardInfo& reward = params.newDayRewardInfo;
    setTitle(Translation::_("New Day!"));
    rewardLabel_->setText(NumbersFormat::formatLongNumber(reward.rewardCrystals));
    // The count doubles as the layout's state, so it is kept between 1 and MAX_ITEMS. No items at
    // all still gives the layout for one, and any surplus uses the largest.
    const int count = std::clamp(static_cast<int>(reward.unlockedItems.size()), 1, MAX_ITEMS);
    itemsLayout_->setState(static_cast<NewDayModificationsMode>(count));
    const std::vector<SceneObject*> places = childrenNamed(itemsLayout_->sceneObject(), "item");
    // Stops at the shorter of the two lists, so surplus places or items are passed over.
    for (size_t i = 0; i < places.size() && i < reward.unlockedItems.size(); ++i) {
        // An unknown sprite name, or a place that isn't a sprite widget, leaves that place as the
        // layout drew it.
        if (const Ref<Sprite> icon = Sprite::find(reward.unlockedItems[i])) {
            if (auto* place = dynamic_cast<SpriteWidget*>(places[i])) {
                place->setSprite(icon);
            }
        }
    }
    okButton_->signalOnClick().AddListener(this, [this] { hideInitiated(); });
}

void ModificationsRewardPopUp::onPopUpFullyVisible() {
    // Played here rather than in init, so it sounds when the pop-up has fully appeared.
    SoundManager::playEffect(NEW_DAY_SOUND);
}

// The story's opening.

void GameStoryPopUp::createPopUp(GameScene& parent, Callback<void(GameStoryPopUp&)> callback) {
    openFilled<GameStoryPopUp>(
        parent, "GameStoryPopUp", [](GameStoryPopUp& popUp) { popUp.init(); }, std::move(callback));
}

void GameStoryPopUp::init() {
    // Hides each part of the story and queues it in the layout's order. The queue holds plain
    // pointers, so the parts must stay under parts_ while it is in use.
    for (const Ref<SceneObject>& part : parts_->children()) {
        part->setAlpha(0);
        waiting_.push_back(part.get());
    }
    scheduleNext(STARTING_DELAY);
    SceneObject& skip = skipButton_->sceneObject();
    skip.setScale(0.02f);
    UTweenManager::of(*this).runAction(
        skip, UTweenAction::Ease(Easing::EaseOutBack, UTweenAction::ScaleTo(0.7f, 1)));
    skipButton_->signalOnClick().AddListener(this, [this] { hideInitiated(); });
    // A click anywhere moves the story on, while the skip button closes it at once.
    clickAnywhere_->clicked.add(this, [this] { showNextPart(true); });
}

void GameStoryPopUp::scheduleNext(float delay) {
    // Each call makes the earlier timer stale without cancelling it. If a click comes while the
    // timer of step 1 is pending, the click schedules step 2, and when the first timer fires, 1 no
    // longer equals 2 and it does nothing. Without the number a click would leave two timers
    // running, and the parts would come too fast.
    const int step = ++step_;
    UTweenManager::of(*this).delayTime(delay, {this, [this, step] {
                                                   if (step == step_) {
                                                       showNextPart(false);
                                                   }
                                               }});
}

void GameStoryPopUp::showNextPart(bool byClick) {
    // Timers and clicks can still arrive while the pop-up is closing.
    if (hideStarted()) {
        return;
    }
    // The last part schedules a step like the others, so the timer gets here with nothing left to
    // show. It then allows another 2.4 seconds of reading, whereas a click closes immediately.
    if (waiting_.empty()) {
        if (byClick) {
            hideInitiated();
        } else {
            UTweenManager::of(*this).delayTime(2.4f, {this, [this] {
                                                          // A click or the skip button may have closed the
                                                          // story during this last wait.
                                                          if (!hideStarted()) {
                                                              hideInitiated();
                                                          }
                                                      }});
        }
        return;
    }
    SceneObject* part = waiting_.front();
    waiting_.erase(waiting_.begin());
    // A click shows the part at once, so the next delay leaves out the fade. On the timer's path
    // the fade's length is added, and both give the reader ONE_DELAY with the finished part.
    if (byClick) {
        part->setAlpha(1);
        scheduleNext(ONE_DELAY);
    } else {
        UTweenManager::of(*this).runAction(*part, UTweenAction::FadeToWidget(ONE_DURATION, 1));
        scheduleNext(ONE_DURATION + ONE_DELAY);
    }
}

// The booster hint.

void HintForStarterBoostersPopUp::createPopUp(
    GameScene& parent, Params params, Callback<void(HintForStarterBoostersPopUp&)> callback) {
    openFilled<HintForStarterBoostersPopUp>(
        parent, "HintForStarterBoostersPopUp",
        [params](HintForStarterBoostersPopUp& popUp) { popUp.init(params); }, std::move(callback));
}

void HintForStarterBoostersPopUp::init(Params params) {
    setTitle(Translation::_("Advice"));
    hint_->setText(Translation::_("What a difficult level! This booster might help!"));
    // An unknown booster id keeps the icon from the layout.
    if (const MergeItem* booster = ItemsList::Instance().getItemById(params.recommendedBooster)) {
        icon_->setSprite(AllMergeItemsRendering::getSpriteForItem(*booster));
    }
    useButton_->setButtonText(Translation::_("Use"));
    // Copied out of params, which ends with init, because the listeners run later.
    const auto onClose = params.signalOnClose;
    // A missing signal is logged and the close goes on.
    signalOnClose.AddListener(this, [onClose] {
        if (onClose) {
            onClose->Invoke();
        } else {
            Log::error("Signal is null.");
        }
    });
    const auto onUse = params.signalOnUseBooster;
    // The signal is sent before the pop-up hides, and the pop-up hides even when there is no
    // signal to send.
    useButton_->signalOnClick().AddListener(this, [this, onUse] {
        if (onUse) {
            onUse->Invoke();
        } else {
            Log::error("Signal is null.");
        }
        hide();
    });
}

// Coins for a video.

void RewardedVideoPopUp::createPopUp(GameScene& parent, Params params,
                                     Callback<void(RewardedVideoPopUp&)> callback) {
    openFilled<RewardedVideoPopUp>(
        parent, "RewardedVideoPopUp", [params](RewardedVideoPopUp& popUp) { popUp.init(params); },
        std::move(callback));
}

void RewardedVideoPopUp::init(const Params& params) {
    setTitle(Translation::_("Congratulations"));
    coinsLeft_ = params.coinsReward;
    coinsLabel_->setText(fmt::format("+{}", coinsLeft_));
    // NoMore is chosen when no further video is on offer.
    buttonsLayout_->setState(params.showWatchMore ? ButtonsMode::Standart : ButtonsMode::NoMore);
    // Only passes the click on; closing the pop-up or starting a video is up to whoever listens.
    watchMoreButton_->signalOnClick().AddListener(this, [this] { signalOnWatchMore.Invoke(); });
    collectButton_->signalOnClick().AddListener(this, [this] { collect(); });
}

Task<void> RewardedVideoPopUp::collect() {
    // The button stays in place during the flight, so this flag is what stops a second tap from
    // claiming again.
    if (isCollecting_) {
        co_return;
    }
    isCollecting_ = true;
    const Ref<RewardedVideoPopUp> self(this);
    // Listeners hear of the claim before the coins start to fly, not after they land.
    onClaimClick.Invoke();
    co_await PrizeDestinations::startAnimation(
        makeRef<CoinsTransactionItem>(coinsLeft_),
        {.originPosition = coinsLabel_->sceneObject().worldPosition(),
         .onOnePortionAdded = {this, [this](int64_t portion) {
                                   // Counts the label down as portions land, never below zero.
                                   coinsLeft_ = std::max(0, coinsLeft_ - static_cast<int>(portion));
                                   coinsLabel_->setText(fmt::format("+{}", coinsLeft_));
                               }}});
    // The flight takes time, and the pop-up may have gone by other means before it ends.
    if (!isGone()) {
        hideInitiated();
    }
}
