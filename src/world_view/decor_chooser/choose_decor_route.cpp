/*
 * Carries one decor choice from the variants on offer to a saved decor. The start builds the
 * variants, pairs each with its state, marks the owned ones free, and then either applies one
 * directly or opens the chooser. Approval reads the state that the editor shows: a variant that is
 * free to take is saved at once, another goes through crystals or a video first. The busy flag
 * shuts out clicks while a purchase, save or cancel runs, and only a rejected purchase clears it.
 */
#include "world_view/decor_chooser/choose_decor_route.h"

#include "analytics/analytics_manager.h"
#include "app/prizes/prize_flights.h"
#include "economy/rewards/transaction_items.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "popups/store/ui/ensure_enough_routes.h"
#include "popups/ui/interstitial_viewer.h"
#include "world/progress/player_worlds.h"
#include "world/task_manager.h"
#include "world_view/decor_chooser/choose_decor_pop_up.h"
#include "world_view/decor_chooser/decor_purchases.h"
#include "world_view/decor_chooser/decor_variants.h"
#include "world_view/map/episode_decor_editor.h"

namespace {

constexpr std::string_view ONE_DECOR_EPISODE = "episode-1";
/// The variant that a player gets who is spared the choice.
constexpr int ONE_DECOR_INDEX = 2;

} // namespace

void ChooseDecorRoute::startChooseDecore(GameScene& parent, ChooseDecorParams args,
                                         CallbackVoid callback) {
    makeRef<ChooseDecorRoute>(parent, std::move(args), std::move(callback))->start();
}

bool ChooseDecorRoute::shouldApplyOneDecor(const SerTask& task) {
    // All three conditions must hold; isRouteSelectedDecorBought relies on the same test to skip
    // payment.
    return RemoteConfig::getBool("decor", "showOneDecor") &&
           task.fullTaskId.episodeId == ONE_DECOR_EPISODE &&
           task.taskMode == EpisodeTaskMode::RoomDecoration;
}

ChooseDecorRoute::ChooseDecorRoute(GameScene& parent, ChooseDecorParams args, CallbackVoid callback)
    : parentScene_(&parent), args_(std::move(args)), callback_(std::move(callback)) {}

ChooseDecorRoute::~ChooseDecorRoute() = default;

void ChooseDecorRoute::start() {
    // The order matters: the states are read from the finished variants, and normalizing compares
    // them by index. A variant without a state still adds an entry, which keeps both lists
    // aligned.
    buildVariants();
    for (const DecorVariantState& variant : decorVariants_) {
        buttonStates_.push_back(args_.task->getStateByServerId(variant.serverId).value_or(""));
    }
    normalizeOwnedVariants();

    const int count = Lists::count(decorVariants_);
    // Nothing is saved for an empty list, but the callback still runs so that the caller can go
    // on.
    if (count == 0) {
        Log::error("Task {} has no decor to choose from", args_.task->taskId());
        // A single variant leaves nothing to choose, but it skips the chooser only if it needs no
        // payment.
        callCallback();
    } else if (count == 1 && isRouteSelectedDecorBought(decorVariants_[0].serverId)) {
        // Index 2 needs at least three variants; with two, the chooser opens even when one decor
        // should be applied.
        applyDecor(0);
    } else if (count > ONE_DECOR_INDEX && shouldApplyOneDecor(*args_.task)) {
        applyDecor(ONE_DECOR_INDEX);
    } else {
        showChooseDecorPopUp();
    }
}

void ChooseDecorRoute::buildVariants() {
    const SerTask& task = *args_.task;
    // A hero task that sets a group property offers only the variants of that property. If none
    // can be built it falls back to the default ones, still without the paid ones.
    const bool choosesProperty = task.groupProperty != GroupStateProperty::Default &&
                                 task.taskMode == EpisodeTaskMode::HeroDecoration;
    if (choosesProperty) {
        if (const auto serverIds = DecorVariants::buildStatePropertyVariants(
                *args_.worldRenderer, *args_.decorEditor, task)) {
            decorVariants_ = createDecorVariantStates(*serverIds);
            return;
        }
    }
    // The free variants are kept apart as well, because getPriceForServerId picks its random decor
    // from them. This copy is not touched when owned variants are normalized.
    freeDecorVariants_ = createDecorVariantStates(DecorVariants::buildDefaultStateVariants(args_));
    decorVariants_ = freeDecorVariants_;
    if (!choosesProperty) {
        Lists::append(decorVariants_,
                      createDecorVariantStates(DecorVariants::buildPaidStateVariants(args_)));
    }
}

std::vector<DecorVariantState>
ChooseDecorRoute::createDecorVariantStates(const std::vector<int>& serverIds) const {
    const WorldTaskController& line = *args_.worldTaskController;
    std::vector<DecorVariantState> variants;
    for (const int serverId : serverIds) {
        variants.push_back({serverId,
                            line.getPriceForServerId(*args_.task, serverId, args_.pricingMode),
                            line.getDecorPurchaseMode(*args_.task, serverId)});
    }
    return variants;
}

/// What the player owns is free, and she owns what the world shows already.
void ChooseDecorRoute::normalizeOwnedVariants() {
    WorldTaskController& line = *args_.worldTaskController;
    for (size_t i = 0; i < decorVariants_.size(); ++i) {
        DecorVariantState& variant = decorVariants_[i];
        // A variant not yet bought stays as it is if its mode is Free or the world shows another
        // state. One on show at 50 crystals is recorded as bought and becomes price 0, mode Free.
        if (!line.isDecorBought(args_.task->fullTaskId, variant.serverId)) {
            if (variant.mode == PurchaseMode::Free ||
                buttonStates_[i] != args_.decorEditor->currentState()) {
                continue;
            }
            line.buyDecor(args_.task->fullTaskId, variant.serverId);
        }
        variant = {variant.serverId, 0, PurchaseMode::Free};
    }
}

Task<void> ChooseDecorRoute::showChooseDecorPopUp() {
    // A request made beside another would be dropped, and the script would wait for ever.
    co_await waitUntil([] { return !PopUp::isOpenPending(); });
    // The scene may have gone during the wait, so the weak reference is checked before use.
    if (!parentScene_) {
        co_return;
    }
    if (const auto popUp =
            co_await PopUp::open<ChooseDecorPopUp>(*parentScene_, "ChooseDecorPopUp")) {
        popup_ = popUp;
        popUp->init(*this);
    }
}

void ChooseDecorRoute::applyDecor(int index) {
    // The preview must come first, since approval takes the variant from the editor's current
    // state and not from the index.
    preview(buttonStates_[index], true);
    onApproveDecor();
}

int ChooseDecorRoute::getButtonId(const std::string& state) const {
    return std::max(Lists::indexOf(buttonStates_, state), 0);
}

void ChooseDecorRoute::preview(const std::string& state, bool isInitial) const {
    args_.decorEditor->setDecorState(state, isInitial);
    // The new state is handed on so that the dependent groups can follow it in the preview.
    if (!args_.extraDependentGroupTasks.empty()) {
        DependentGroups::refreshDependentGroupTasks(
            *args_.worldRenderer, args_.extraDependentGroupTasks, args_.task->groupId(), state);
    }
}

void ChooseDecorRoute::onApproveDecor() {
    const int serverId = stateToServerId(args_.decorEditor->currentState());
    // A purchase hides the chooser and saves by itself once it succeeds, so this path must not go
    // on to save.
    if (!isRouteSelectedDecorBought(serverId)) {
        tryToBuyMissingDecor(serverId);
        return;
    }
    saveActiveDecor();
    if (args_.pricingMode != TaskPricingMode::NoDecor) {
        AnalyticsManager::Instance().logChooseDecor(args_.task->fullTaskId.episodeId, *args_.task,
                                                    serverId, PurchaseType::Free, 0);
    }
    hidePopUp();
}

void ChooseDecorRoute::onCancelDecor() {
    // The flag stays set, since the choice is over. Editing is undone before the earlier decor is
    // saved again under its own server id.
    isBusy_ = true;
    undoEditing();
    args_.saveStateCallback(*args_.task, stateToServerId(args_.decorEditor->stateBefore()),
                            args_.pricingMode);
    callCallback();
}

bool ChooseDecorRoute::isRouteSelectedDecorBought(int serverId) const {
    // The decor that spares the player the choice counts as bought whatever its mode, so approval
    // never asks her to pay for it.
    if (shouldApplyOneDecor(*args_.task)) {
        return true;
    }
    const PurchaseMode mode = getDecorPurchaseMode(serverId);
    // A zero price is not enough: a variant in Video mode still takes a video. Owned variants pass
    // here because normalizing set their mode to Free.
    return args_.worldTaskController->isDecorFree(*args_.task, serverId, args_.pricingMode) &&
           mode != PurchaseMode::Video && mode != PurchaseMode::RandomForCrystals;
}

PurchaseMode ChooseDecorRoute::getDecorPurchaseMode(int serverId) const {
    const DecorVariantState* variant = Lists::findIf(
        decorVariants_, [&](const DecorVariantState& each) { return each.serverId == serverId; });
    // A server id that is not on offer counts as Free.
    return variant ? variant->mode : PurchaseMode::Free;
}

int ChooseDecorRoute::getPriceForServerId(int serverId) const {
    const WorldTaskController& line = *args_.worldTaskController;
    // With enough variants, one of the free ones is picked by seed and costs its paid price; the
    // others keep the line's usual price.
    if (Lists::count(decorVariants_) >= TaskManager::MIN_DECORS_FOR_RANDOM_AND_CRYSTALS) {
        const auto pick =
            TaskManager::Instance().getRandomDecorBySeed(*args_.task, freeDecorVariants_);
        if (pick && pick->serverId == serverId) {
            return line.getPaidDecorPrice(*args_.task, serverId);
        }
    }
    return line.getPriceForServerId(*args_.task, serverId, args_.pricingMode);
}

void ChooseDecorRoute::tryToBuyMissingDecor(int serverId) {
    const PurchaseMode mode = getDecorPurchaseMode(serverId);
    // Returning before the busy flag is set leaves the chooser open for another pick.
    if (mode == PurchaseMode::RealMoney) {
        return;
    }
    isBusy_ = true;
    mode == PurchaseMode::Video ? buyForVideo(serverId) : buyForCrystals(serverId);
}

Task<void> ChooseDecorRoute::buyForCrystals(int serverId) {
    const SerTask& task = *args_.task;
    // The price is taken once, so the amount that is checked, charged and shown in flight stays
    // the same across the waits.
    const int price = getPriceForServerId(serverId);
    const PurchaseReferer referer{RefererCategory::MapTaskDecor,
                                  DecorPurchases::getDecorRefererId(task, serverId)};
    const bool isEnough = co_await whenCalled<bool>([&](const auto& answer) {
        EnsureEnoughCrystalsRoute::ensureEnough(price, referer, {}, answer);
    });
    // If the chooser closed while the player was getting crystals, nothing is charged.
    if (!popup_) {
        co_return;
    }
    if (!isEnough) {
        rejectPaidDecor();
        co_return;
    }

    // The purchase is recorded before the animation, so closing the chooser meanwhile does not
    // lose it. The chooser is checked again afterwards, and the decor is saved only if it is still
    // there.
    DecorPurchases::buyDecorForCrystals(*args_.worldTaskController, task, serverId, price);
    co_await PrizeDestinations::startReverseAnimation(
        makeRef<CrystalsTransactionItem>(price), {.originPosition = popup_->infoLabelPosition()});
    if (popup_) {
        hidePopUp();
        saveActiveDecor();
    }
}

Task<void> ChooseDecorRoute::buyForVideo(int serverId) {
    const DecorId decorId{args_.task->tasksEditorId(), args_.task->fullTaskId.episodeId, serverId};
    if (!co_await DecorPurchases::showBuyDecorVideo(VideoAdReferrer::MapDecor, decorId, {})) {
        rejectPaidDecor();
        co_return;
    }
    // Unlike the crystals path, this records the decor even if the chooser has gone, since the
    // video has already been watched. Only hiding and saving depend on the chooser.
    DecorPurchases::buyDecor(*args_.worldTaskController, *args_.task, serverId);
    if (popup_) {
        hidePopUp();
        saveActiveDecor();
    }
}

void ChooseDecorRoute::rejectPaidDecor() {
    if (!popup_) {
        return;
    }
    // Editing is undone before the earlier variant is selected again. Clearing the flag last lets
    // the player pick anew; without that the chooser would refuse every click.
    undoEditing();
    popup_->selectItem(getButtonId(args_.decorEditor->stateBefore()));
    isBusy_ = false;
}

Task<void> ChooseDecorRoute::saveActiveDecor() {
    isBusy_ = true;
    // The state is copied before the wait, so the saved, the confirmed and the compared state are
    // the same one.
    const std::string state = args_.decorEditor->currentState();
    args_.saveStateCallback(*args_.task, stateToServerId(state), args_.pricingMode);
    // Those tasks are done, so that they must not be paid for again.
    DependentGroups::saveExtraDependentGroupTasks(
        args_.extraDependentGroupTasks, TaskPricingMode::EditExisting, args_.saveStateCallback);

    // The caller goes on only once the editor has confirmed the decor. The interstitial follows
    // for an edit that changed something: a switch from one state to another shows it, while
    // approving the old state or making a first choice does not.
    co_await args_.decorEditor->confirmDecorState(state);
    callCallback();
    if (args_.pricingMode == TaskPricingMode::EditExisting &&
        state != args_.decorEditor->stateBefore()) {
        InterstitialViewer::showInterstitial(VideoAdReferrer::EditedDecor);
    }
}

void ChooseDecorRoute::undoEditing() const {
    args_.decorEditor->undoDecorEditing();
    // Followers were changed by the preview too, so they have to be undone with the task's own
    // decor.
    DependentGroups::undoDependentGroupDecorEditing(args_.extraDependentGroupTasks);
}

void ChooseDecorRoute::hidePopUp() const {
    if (popup_) {
        popup_->hide();
    }
}

int ChooseDecorRoute::stateToServerId(const std::string& state) const {
    const int serverId = args_.task->getServerIdByState(state);
    // A negative id means the task knows no such state, and the first free decor stands in; 0 and
    // above are kept.
    return serverId >= 0 ? serverId : CompletedTask::ServerId_FirstFreeDecor;
}
