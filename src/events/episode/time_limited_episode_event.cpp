/*
 * Runs the shared life of a timed episode: status, end time, board and task controller. A status
 * comes either from outside, through updateStatus, or from startNewEvent, which makes one, saves
 * it and resets the board and its tasks. Both ways lead to refreshTableBuilder, which registers
 * the board's builder and, when needed, makes a new task controller. The builder's part at the end
 * assembles the board's controller and rules. init must come first, since it sets the context and
 * the builder that the rest uses.
 */
#include "events/episode/time_limited_episode_event.h"

#include "app/events/event_window.h"
#include "backend/pending/api_pending_actions.h"
#include "board/board_screens.h"
#include "board/offers/merge_store_offer.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_table_controller.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/wallet/balances_manager.h"
#include "events/episode/episode_event_screens.h"
#include "events/episode/merge_event_task_controller.h"
#include "framework/patterns/provided.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "world/board_tasks/board_tasks_controller_base.h"
#include "world/board_tasks/board_unlimited_tasks_controller.h"
#include "world/board_tasks/player_board_tasks.h"

// Defined here, where MergeEventTaskController is a complete type; the header only declares its
// name.
TimeLimitedEpisodeEventBase::~TimeLimitedEpisodeEventBase() = default;

void TimeLimitedEpisodeEventBase::init(const SubjectContextRef& context) {
    context_ = context;
    // createTableBuilder is virtual, and a call from the base constructor would not reach the
    // edition's override, so this waits for init.
    tableBuilder_ = createTableBuilder();
    // A balance that waits here, from a purchase confirmed at this start, is left alone until the
    // status is known: then it extends the run it was bought for.
    BalancesManager::Instance()
        .getBalance(EXTEND_ZOVOROZEV_EVENT)
        .subscribe(context, {this, [this] { extendIfBought(); }});
}

Ref<ITaskController> TimeLimitedEpisodeEventBase::taskController() const {
    return eventTaskController_;
}

void TimeLimitedEpisodeEventBase::updateStatus(const MergeEventStatus& status) {
    // The status is stored first because both calls below read it. An inactive status is just
    // stored: the board and the task controller stay as they are.
    eventStatus_ = status;
    if (status.isActive) {
        refreshTableBuilder(false);
        extendIfBought();
    }
}

void TimeLimitedEpisodeEventBase::extendIfBought() {
    // Only an extension for real money waits in the wallet.
    if (hasStatus() && extendableExtension() &&
        extendableExtension()->extensionMode() == ExtensionMode::RealMoney) {
        extendableExtension()->extend();
    }
}

BackendTime TimeLimitedEpisodeEventBase::getEventEndTime() const {
    // The end is unknown until both a valid backend time and a status are there.
    if (!BackendTime::isTimeValid() || !eventStatus_) {
        return BackendTime::Unknown;
    }
    // After a buy-out the end is counted from the buy-out, and the start no longer matters. A
    // 72-hour run started at hour 0 ends at hour 72; bought out at hour 80 with 24 hours of
    // extension, it ends at hour 104.
    if (eventStatus_->buyOutTime.isTimeSet()) {
        return eventStatus_->buyOutTime + eventStatus_->extendedEventDuration;
    }
    return eventStatus_->startTime + eventDuration();
}

bool TimeLimitedEpisodeEventBase::canContinuePlaying() const {
    // Up to the end, whose own millisecond is over.
    return !EventWindow::endingAt(getEventEndTime(), 0).hasEnded(BackendTime::Now());
}

void TimeLimitedEpisodeEventBase::startNewEvent() {
    const int packages = static_cast<int>(tasksPackages().size());
    // The order below matters: the new task controller takes its package index from this status,
    // and resetBoardTasks goes through the extra controllers of that new controller.
    eventStatus_ = MergeEventStatus{.eventId = eventId(),
                                    .isActive = true,
                                    .startTime = BackendTime::BackendNow(),
                                    .tasksPackageIndex = Random::shared().range(0, packages)};
    saveStatus();
    refreshTableBuilder(true);
    resetBoardTasks();
    resetBoard();
    Log::info("Start new event {}", eventId());
}

void TimeLimitedEpisodeEventBase::stopEvent() {
    // This only announces the end; the status, the board and the task controller are not changed
    // here.
    onEventFinished_.emit();
    Log::info("Stop event {}", eventId());
}

std::vector<MergeOfferItem> TimeLimitedEpisodeEventBase::generateFlashSaleItems() const {
    return {};
}

void TimeLimitedEpisodeEventBase::showEventHowToPlay(CallbackVoid onClose) {
    Provided<IEpisodeEventScreens>::get().showEventHowToPlay(*this, std::move(onClose));
}

void TimeLimitedEpisodeEventBase::saveStatus() const {
    // Needs a status, which is dereferenced without a check.
    MergeEventsManager::Instance().saveNewStatus(*eventStatus_, PendingActionMode::SaveLater);
}

void TimeLimitedEpisodeEventBase::refreshTableBuilder(bool force) {
    if (!tableBuilder_) {
        return;
    }
    MergeTablesManager& tables = MergeTablesManager::Instance();
    // A new run needs a task controller for its newly drawn package, so one is made whatever the
    // registration returns.
    if (force) {
        tables.registerTableBuilder(std::string(tableId()), tableBuilder_);
        createTasksController();
        return;
    }
    if (!eventStatus_ || !eventStatus_->isActive) {
        return;
    }
    // The registration is attempted on each active update. If it returns false and a task
    // controller exists, that controller is kept, so repeated updates do not replace it; in the
    // other cases a new one is made.
    if (!tables.registerTableBuilder(std::string(tableId()), tableBuilder_) &&
        eventTaskController_) {
        return;
    }
    createTasksController();
}

void TimeLimitedEpisodeEventBase::createTasksController() {
    // The old controller's subscriptions are ended before a new one is made; otherwise they would
    // last as long as the event's own context and run beside the new ones.
    if (tasksContext_) {
        tasksContext_->unsubscribeAll();
    }
    tasksContext_ = createChildContext(context_);
    const std::vector<const TasksPackage*> packages = tasksPackages();
    // The index comes from a status that may not match the present packages. With three packages,
    // index 4 gives the factory null instead of reading past the end; without a status the first
    // package is taken.
    const std::size_t index = eventStatus_ ? eventStatus_->tasksPackageIndex : 0;
    const BoardUnlimitedTasksControllerFactory factory(index < packages.size() ? packages[index]
                                                                               : nullptr);
    // The event owns the controller, which keeps only a weak reference back, so the two do not
    // keep each other alive.
    eventTaskController_ = makeRef<MergeEventTaskController>(
        this, MergeTablesManager::Instance().getTableController(std::string(tableId())),
        ExtraTaskControllerExtensions::createExtraTaskControllers({&factory}), tasksContext_);
}

void TimeLimitedEpisodeEventBase::resetBoardTasks() const {
    std::vector<Ref<PendingAction>> resets;
    for (const Ref<IExtraTaskController>& extra : eventTaskController_->extraTaskControllers()) {
        // Only controllers built on BoardTasksControllerBase have a package whose tasks id can be
        // reset; others are passed over. The resets are then added in one call.
        if (const auto* boardTasks = dynamic_cast<const BoardTasksControllerBase*>(extra.get())) {
            resets.push_back(makeRef<BoardTasksResetPendingAction>(boardTasks->package().tasksId));
        }
    }
    ApiPendingActions::Instance().addActions(resets);
}

void TimeLimitedEpisodeEventBase::resetBoard() const {
    const Ref<IMergeTableController> table =
        MergeTablesManager::Instance().getTableController(std::string(tableId()));
    if (!table) {
        return;
    }
    // The steps depend on their order: setNewTable below dereferences the last table, so one has
    // to exist by then. Both the new table and the reset of pending content are queued in
    // save-later mode.
    table->ensureInitialTable();
    table->ensureSaved();
    table->resetTable();
    table->setNewTable(*table->lastTable().value(), PendingActionMode::SaveLater);
    table->resetPendingContent(PendingActionMode::SaveLater);
}

Ref<IMergeTableController>
TimeLimitedEpisodeTableBuilderBase::createTableController(const std::string& tableId) {
    IBoardScreens& screens = Provided<IBoardScreens>::get();
    // The builder passes itself along, so the table's controller can come back to it for the
    // content. The screens and the tutorial come through Provided, which keeps the ui classes out
    // of this code.
    return makeRef<MergeTableController>(MergeTableController::Setup{
        .tableId = tableId,
        .builder = this,
        .rules = createRules(),
        .cloudsLocks = createCloudLocksController(""),
        .consumablesActionsFactory = screens.consumablesActionsFactory(),
        .sceneTheme = &sceneTheme(),
        .features = MergeTableFeatureSets::inGameEvent,
        .eventInfo = InGameEventInfo{eventType(), eventId()},
        .tableTutorial = Provided<IEpisodeEventScreens>::get().createTableTutorial()});
}

Ref<MergeRules> TimeLimitedEpisodeTableBuilderBase::createRules() const {
    MergeTablePricing pricing = MergeTablePricing::createFromConfig("eventPricing");
    // These categories are set after the config is read, so they hold whatever the config gave.
    // The replacement for bubbles and the sell type come from the edition.
    pricing.paymentCategoryUnlockBubble = RefererCategory::MergeUnlockBubbleEvent;
    pricing.paymentCategorySpeedUp = RefererCategory::MergeSpeedUpEvent;
    pricing.paymentCategoryUnblockCell = RefererCategory::MergeUnblockCell;
    return makeRef<MergeRules>(std::move(pricing), accessor_,
                               MonetizationManager::Instance().policy(), bubbleReplacement(),
                               sellType());
}

Ref<ITaskController> EventTaskControllerAccessor::taskController() const {
    // The lock keeps the event alive for the length of the call. The answer is null once the event
    // is gone, and can also be null while the event has not made its controller yet.
    const Ref<IMergeGameEvent> event = event_.lock();
    return event ? event->taskController() : nullptr;
}
