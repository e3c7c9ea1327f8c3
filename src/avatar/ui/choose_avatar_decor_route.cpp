/*
 * Runs one visit to the chooser, from collecting the variants to saving or undoing the choice.
 * start() completes args_, then the pop-up gets a copy of it; later changes to an item therefore
 * have to be made both in the route's list and in the cell. Selecting only previews a variant
 * through the decor editors, and buying only makes it owned: what is worn gets decided in
 * saveDecorState() when the pop-up closes. Once the pop-up is requested, the handlers hold Refs to
 * the route and so keep it alive.
 */
#include "avatar/ui/choose_avatar_decor_route.h"

#include "analytics/analytics_manager.h"
#include "app/scenes/map_scene.h"
#include "app/widgets/gg_button.h"
#include "avatar/player_avatar_manager.h"
#include "avatar/ui/avatar_decor_item.h"
#include "avatar/ui/avatar_decor_lesson.h"
#include "avatar/ui/choose_avatar_decor_pop_up.h"
#include "avatar/ui/stepped_rewarded_video_pop_up.h"
#include "framework/patterns/provided.h"
#include "platform/base/main_loop.h"
#include "popups/store/ui/ensure_enough_routes.h"
#include "world/lines/world_task_controller.h"
#include "world_view/decor_chooser/decor_purchases.h"
#include "world_view/decor_chooser/decor_variants.h"
#include "world_view/map/episode_decor_editor.h"

#include <algorithm>

namespace {

// One mode serves both the check that the choice is free and the saves that follow, so that they
// judge a variant by the same rules.
constexpr TaskPricingMode PRICING_MODE = TaskPricingMode::EditExisting;

} // namespace

void ChooseAvatarDecorRoute::startChooseAvatarDecor(GameScene& scene, ChooseAvatarDecorParams args,
                                                    CallbackVoid callback) {
    makeRef<ChooseAvatarDecorRoute>(scene, std::move(args), std::move(callback))->start();
}

ChooseAvatarDecorRoute::ChooseAvatarDecorRoute(GameScene& scene, ChooseAvatarDecorParams args,
                                               CallbackVoid callback)
    : scene_(&scene), args_(std::move(args)), callback_(std::move(callback)) {}

ChooseAvatarDecorRoute::~ChooseAvatarDecorRoute() = default;

// The order matters: the selected state is looked up in decorItems, and getTutorialDecorStateId()
// may set a price in that list to 0, which the cells show only if it happens before showPopUp()
// copies args_.
void ChooseAvatarDecorRoute::start() {
    args_.holderLayout = AvatarDecorItems::holderLayout(*args_.task);
    args_.decorItems = getDecorItems();
    args_.selectedItemStateId =
        AvatarDecorItems::selectedStateId(args_.decorItems, args_.chosenServerIds).value_or("");
    tutorialDecorItem_ = getTutorialDecorStateId();
    showPopUp();
}

std::vector<DecorItemInfo> ChooseAvatarDecorRoute::getDecorItems() const {
    const SerTask& task = *args_.task;
    std::vector<int> serverIds;
    // Only hero decoration with a group property of its own has its variants built from the world;
    // other tasks take them from the price list. If the build yields nothing, the chooser opens
    // with an empty list.
    if (task.groupProperty != GroupStateProperty::Default &&
        task.taskMode == EpisodeTaskMode::HeroDecoration) {
        serverIds = DecorVariants::buildStatePropertyVariants(*args_.worldRenderer,
                                                              *args_.decorEditor, task)
                        .value_or(std::vector<int>{});
    } else {
        serverIds = AvatarDecorItems::priceListServerIds(task);
    }
    return AvatarDecorItems::getDecorItems(*args_.worldTaskController, task, serverIds);
}

// Finds the variant that the tour's step can really use, and none if it is missing, worn now, the
// default one, or had in another way than the step expects. It is more than a lookup: for the paid
// step it also changes the item's price.
std::optional<std::string> ChooseAvatarDecorRoute::getTutorialDecorStateId() {
    const std::optional<IAvatarDecorLesson::DecorStep> step =
        Provided<IAvatarDecorLesson>::get().decorStep();
    if (!step) {
        return std::nullopt;
    }
    const std::string current = args_.decorEditor->currentState();
    const auto isOther = [&](const DecorItemInfo& item) {
        return item.stateId != current &&
               item.serverId != PlayerAvatarManager::DEFAULT_DECOR_VARIANT;
    };
    DecorItemInfo* item = findItemByServerId(step->decorServerId);
    if (!item || !isOther(*item)) {
        return std::nullopt;
    }
    if (!step->isPaid) {
        return item->purchaseMode == PurchaseMode::Free ? std::optional(item->stateId)
                                                        : std::nullopt;
    }
    // An item of 100 coins passes if it is neither bought nor locked. Its price becomes 0, so the
    // cell reads "Free" and the usual coin purchase goes through with 0 to pay.
    if (item->purchaseMode != PurchaseMode::Free && !item->isBought &&
        item->itemAvailability != DecorItemAvailabilityState::Locked) {
        // This one is on the house.
        item->price = 0;
        return item->stateId;
    }
    return std::nullopt;
}

Task<void> ChooseAvatarDecorRoute::showPopUp() {
    // A request made beside another would be dropped, and the script would wait for ever.
    co_await waitUntil([] { return !PopUp::isOpenPending(); });
    // The scene may have gone during the wait, so it is checked again before use.
    if (!scene_) {
        co_return;
    }
    const Ref<ChooseAvatarDecorRoute> self = this;
    // A dropped request still calls the callback, so that whoever waits for the visit can go on.
    ChooseAvatarDecorPopUp::createPopUp(
        *scene_, args_, [self](ChooseAvatarDecorPopUp& popUp) { self->bind(popUp); },
        [self] { self->callCallback(); });
}

// The handlers live in the pop-up's own signals, so they hold the pop-up weakly; a Ref there would
// make it keep itself alive. The route is held by Ref because these handlers need it for as long
// as the pop-up can fire them.
void ChooseAvatarDecorRoute::bind(ChooseAvatarDecorPopUp& popUp) {
    const Ref<ChooseAvatarDecorRoute> self = this;
    const Weak<ChooseAvatarDecorPopUp> weakPopUp = &popUp;
    // The back button and the back key both close it through here.
    popUp.signalOnClose.AddListener(&popUp, [self, weakPopUp] {
        if (weakPopUp) {
            self->saveDecorState(*weakPopUp);
        }
    });
    popUp.signalOnBuyDecorItem.AddListener(&popUp, [self, weakPopUp](const std::string& stateId) {
        if (weakPopUp) {
            self->buyDecorItem(weakPopUp.lock(), stateId);
        }
    });
    popUp.signalOnSelectDecorItem.AddListener(&popUp,
                                              [self, weakPopUp](const std::string& stateId) {
                                                  if (weakPopUp) {
                                                      self->onSelectDecorItem(*weakPopUp, stateId);
                                                  }
                                              });
    popUp.signalOnPopUpFullyVisible.AddListener(&popUp, [self, weakPopUp] {
        if (weakPopUp) {
            self->startTutorial(*weakPopUp);
        }
    });
}

// Previews the choice on the map: incompatible groups go to their hidden state, dependent groups
// adapt to the new state, then the task's own decor changes. Nothing is saved here, and
// undoEditing() has to cover the same three sets.
void ChooseAvatarDecorRoute::onSelectDecorItem(ChooseAvatarDecorPopUp& popUp,
                                               const std::string& stateId) {
    for (const IncompatibleGroupInfo& other : args_.extraIncompatibleGroupTasks) {
        other.decorEditor->setDecorState(other.hiddenStateId, false);
    }
    if (!args_.extraDependentGroupTasks.empty()) {
        DependentGroups::refreshDependentGroupTasks(
            *args_.worldRenderer, args_.extraDependentGroupTasks, args_.task->groupId(), stateId);
    }
    args_.decorEditor->setDecorState(stateId, false);

    DecorItemInfo* item = findItem(stateId);
    if (item && item->itemAvailability == DecorItemAvailabilityState::JustUnlocked) {
        PlayerAvatarManager::Instance().addShownUnlockedDecorItem(args_.task->fullTaskId,
                                                                  item->serverId);
        // Setting the route's copy to Normal makes the report above happen once per visit, however
        // often the variant is tapped. The cell has a copy of its own and is changed separately.
        item->itemAvailability = DecorItemAvailabilityState::Normal;
        if (AvatarDecorItem* widget = popUp.getDecorItemWidget(stateId)) {
            widget->itemInfo().itemAvailability = DecorItemAvailabilityState::Normal;
            widget->refreshItemAvailabilityLayout();
        }
    }
}

// Runs across waits, so it takes stateId by value and holds the pop-up by Ref. The purchase
// neither selects the variant nor saves it as worn.
Task<void> ChooseAvatarDecorRoute::buyDecorItem(Ref<ChooseAvatarDecorPopUp> popUp,
                                                std::string stateId) {
    const DecorItemInfo* found = findItem(stateId);
    if (!found) {
        co_return;
    }
    // Copied so that the purchase works with one price and id throughout; the list entry is looked
    // up afresh afterwards.
    const DecorItemInfo item = *found;
    bool isBought = false;
    switch (item.purchaseMode) {
    case PurchaseMode::Crystals:
        isBought = co_await crystalsPurchase(item);
        break;
    case PurchaseMode::Coins:
        isBought = co_await coinsPurchase(item);
        break;
    case PurchaseMode::SteppedVideo:
        isBought = co_await steppedVideoPurchase(item);
        break;
    default:
        // Other modes, such as Free, have nothing to buy.
        co_return;
    }
    if (!isBought) {
        co_return;
    }
    if (DecorItemInfo* bought = findItem(stateId)) {
        bought->isBought = true;
        bought->price = 0;
    }
    if (popUp) {
        popUp->onDecorItemBought(stateId);
    }
}

PurchaseReferer ChooseAvatarDecorRoute::purchaseReferer(int serverId) const {
    return {RefererCategory::MapTaskDecor,
            DecorPurchases::getDecorRefererId(*args_.task, serverId)};
}

Task<bool> ChooseAvatarDecorRoute::coinsPurchase(DecorItemInfo item) {
    // Nothing is spent or logged unless this confirms that the player has enough. With the tour's
    // price of 0 the same path runs and a price of 0 is logged.
    if (!co_await EnsureEnoughCoinsRoute::ensureEnoughAsync(
            item.price, purchaseReferer(item.serverId), {},
            OnNotEnoughCoinsAction::HowToBuyDecor)) {
        co_return false;
    }
    DecorPurchases::buyDecorForCoins(*args_.worldTaskController, *args_.task, item.serverId,
                                     item.price);
    AnalyticsManager::Instance().logChooseDecor(args_.task->fullTaskId.episodeId, *args_.task,
                                                item.serverId, PurchaseType::Coins, item.price);
    co_return true;
}

// Mirrors coinsPurchase(); a change to the order of check, purchase and log belongs in both.
Task<bool> ChooseAvatarDecorRoute::crystalsPurchase(DecorItemInfo item) {
    if (!co_await EnsureEnoughCrystalsRoute::ensureEnoughAsync(item.price,
                                                               purchaseReferer(item.serverId))) {
        co_return false;
    }
    DecorPurchases::buyDecorForCrystals(*args_.worldTaskController, *args_.task, item.serverId,
                                        item.price);
    AnalyticsManager::Instance().logChooseDecor(args_.task->fullTaskId.episodeId, *args_.task,
                                                item.serverId, PurchaseType::Crystals, item.price);
    co_return true;
}

Task<bool> ChooseAvatarDecorRoute::steppedVideoPurchase(DecorItemInfo item) {
    if (!scene_) {
        co_return false;
    }
    const Ref<SteppedRewardedVideoPopUp> popUp =
        co_await PopUp::open<SteppedRewardedVideoPopUp>(*scene_, "SteppedRewardedVideoPopUp");
    if (!popUp) {
        co_return false;
    }
    const int serverId = item.serverId;
    const Ref<ChooseAvatarDecorRoute> self = this;
    // The pop-up gets a function for the count, not a number, so each refresh can read the steps
    // stored by then.
    popUp->init(
        {.getCompletedStepsCount = [self, serverId] { return self->storedPurchaseSteps(serverId); },
         .rewardSprite = args_.decorEditor->getStateSpriteIcon(item.stateId),
         .stepsCount = STEPPED_VIDEO_STEPS});
    const Weak<SteppedRewardedVideoPopUp> weakPopUp = popUp;
    popUp->signalOnWatchButtonClick.AddListener(popUp.get(), [self, weakPopUp, serverId] {
        self->watchVideoStep(weakPopUp.lock(), serverId);
    });
    co_await popUp->whenHidden();
    // The purchase is decided by the stored steps once the pop-up has hidden, not by the last
    // video. If three steps were needed and two stored, this returns false and the two stay with
    // the controller for another try.
    if (storedPurchaseSteps(serverId) < STEPPED_VIDEO_STEPS) {
        co_return false;
    }
    DecorPurchases::buyDecorForVideoSteps(*args_.worldTaskController, *args_.task, serverId);
    AnalyticsManager::Instance().logChooseDecor(args_.task->fullTaskId.episodeId, *args_.task,
                                                serverId, PurchaseType::SteppedRewardedVideo, 0);
    co_return true;
}

Task<void> ChooseAvatarDecorRoute::watchVideoStep(Ref<SteppedRewardedVideoPopUp> popUp,
                                                  int serverId) {
    const DecorId decorId{args_.task->tasksEditorId(),
                          std::string(args_.worldTaskController->controllerId()), serverId};
    // A step counts only when the video call reports success; it is stored even if the pop-up has
    // gone by then, and only the redraw is skipped.
    if (!co_await DecorPurchases::showBuyDecorVideo(VideoAdReferrer::AvatarDecor, decorId, {})) {
        co_return;
    }
    args_.worldTaskController->addDecorPurchaseSteps(args_.task->fullTaskId, serverId, 1);
    if (popUp) {
        popUp->refreshPopUpLayout();
    }
}

int ChooseAvatarDecorRoute::storedPurchaseSteps(int serverId) const {
    return args_.worldTaskController->getDecorPurchaseSteps(args_.task->fullTaskId, serverId);
}

// Settles the visit. The preview stays only if the selected variant is free to use by now: one
// priced at 50 coins that was tried on but not bought is undone, while the same one after its
// purchase is saved.
void ChooseAvatarDecorRoute::saveDecorState(ChooseAvatarDecorPopUp& popUp) {
    const AvatarDecorItem* selected = popUp.selectedItem();
    // -1 stands for no selection and takes the undo branch, as does any negative id.
    const int serverId = selected ? args_.task->getServerIdByState(selected->itemStateId()) : -1;
    if (serverId < 0 ||
        !args_.worldTaskController->isDecorFree(*args_.task, serverId, PRICING_MODE)) {
        undoEditing();
    } else {
        saveSelectedDecor(serverId);
    }
    // The close may come from a hide that is already under way, which must not be started again.
    if (!popUp.hideStarted()) {
        popUp.hide();
    }
    if (scene_) {
        // Comes after the save or undo, so the tour goes on with the map's decor already settled.
        Provided<IAvatarDecorLesson>::get().continueAfterChooser(*scene_);
    }
    callCallback();
}

void ChooseAvatarDecorRoute::saveSelectedDecor(int serverId) {
    args_.saveDecorCallback(*args_.task, serverId, PRICING_MODE);
    for (const IncompatibleGroupInfo& other : args_.extraIncompatibleGroupTasks) {
        // A hidden state without a server id gives a negative number and has nothing to save.
        if (const int hidden = other.task->getServerIdByState(other.hiddenStateId); hidden >= 0) {
            args_.saveDecorCallback(*other.task, hidden, PRICING_MODE);
        }
    }
    DependentGroups::saveExtraDependentGroupTasks(args_.extraDependentGroupTasks, PRICING_MODE,
                                                  args_.saveDecorCallback);
    // Logged as Free with 0 because this is the choice, not the payment; a purchase has already
    // logged its own price.
    AnalyticsManager::Instance().logChooseDecor(args_.task->fullTaskId.episodeId, *args_.task,
                                                serverId, PurchaseType::Free, 0);
}

// Counterpart of onSelectDecorItem(): a group that is previewed there and left out here would keep
// its preview after the visit.
void ChooseAvatarDecorRoute::undoEditing() const {
    for (const IncompatibleGroupInfo& other : args_.extraIncompatibleGroupTasks) {
        other.decorEditor->undoDecorEditing();
    }
    DependentGroups::undoDependentGroupDecorEditing(args_.extraDependentGroupTasks);
    args_.decorEditor->undoDecorEditing();
}

void ChooseAvatarDecorRoute::startTutorial(ChooseAvatarDecorPopUp& popUp) {
    // The lesson goes on only if the active map is the very scene that the chooser was opened
    // from.
    if (!scene_ || !MapScene::active() || MapScene::active() != scene_.get()) {
        return;
    }
    const IAvatarDecorLesson& lesson = Provided<IAvatarDecorLesson>::get();
    // The step is asked for again, since the tour may have moved on since start() chose its
    // variant.
    const std::optional<IAvatarDecorLesson::DecorStep> step = lesson.decorStep();
    if (!step) {
        return;
    }
    AvatarDecorItem* widget =
        tutorialDecorItem_ ? popUp.getDecorItemWidget(*tutorialDecorItem_) : nullptr;
    // With no usable variant the tour is ended, as it would otherwise stay at a step that cannot
    // be done here.
    if (!widget) {
        lesson.finish();
        return;
    }
    if (step->isPaid) {
        // The paid variant is put on for the player before the lesson goes on; for the free step
        // the selection is left alone.
        popUp.selectDecorItem(widget->itemStateId());
    }
    lesson.continueInChooser(*scene_, popUp, *widget);
}

// Returns a pointer into args_.decorItems, so changes made through it stay in the route's list. It
// holds while that list is not rebuilt, which happens only in start(); an unknown id gives
// nullptr.
DecorItemInfo* ChooseAvatarDecorRoute::findItemByServerId(int serverId) {
    const auto found = std::ranges::find(args_.decorItems, serverId, &DecorItemInfo::serverId);
    return found == args_.decorItems.end() ? nullptr : &*found;
}

DecorItemInfo* ChooseAvatarDecorRoute::findItem(const std::string& stateId) {
    const auto found = std::ranges::find(args_.decorItems, stateId, &DecorItemInfo::stateId);
    return found == args_.decorItems.end() ? nullptr : &*found;
}

void ChooseAvatarDecorRoute::callCallback() {
    if (callback_) {
        // The callback is emptied before it runs, so it is called at most once, even if the call
        // leads back here.
        std::exchange(callback_, {})();
    }
}
