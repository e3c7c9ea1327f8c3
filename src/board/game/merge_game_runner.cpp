/*
 * Ties together the parts of one open board and runs it from start to end. The parts are built
 * around a clone of the controller's last table and reach each other through the runner's
 * accessors. The presentation and the tutorials are set next, then startGame connects everything,
 * and the mechanics take over the passes after moves and on updates. Later changes from the
 * controller come in through onTableUpdate until destroy cuts the subscriptions.
 */
#include "board/game/merge_game_runner.h"

#include "app/loading/load_game.h"
#include "board/board_screens.h"
#include "board/game/board_tutorials.h"
#include "board/game/merge_clouds_logic.h"
#include "board/game/merge_floors_logic.h"
#include "board/game/merge_input_handler.h"
#include "board/game/merge_mechanics.h"
#include "board/game/merge_monetization_logic.h"
#include "board/game/merge_table_events_logic.h"
#include "board/items/merge_item_extension.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_table_controller_interface.h"
#include "framework/patterns/provided.h"
#include "platform/base/log.h"

namespace {

/// A board that teaches nothing: every move leaves room for the scene's routes.
class NoTutorials final : public IBoardTutorials {
public:
    explicit NoTutorials(MergeGameRunner& gameRunner) : gameRunner_(&gameRunner) {}

    void allowTutorials() override {}
    void setTaskPopUpOpened(bool) override {}
    void onCellSelected() override {}
    void onItemProduced(const MergeCell&) override {}
    void onItemMerged(const MergeItem&) override {}
    void onItemCollected(const MergeCell&) override {}
    void onItemMovedBetweenFloors() override {}
    void onPendingContentCollected(const MergeItem&) override {}
    void onMoveEnd(MergeGameState&) override { gameRunner_->signalDisplayInGameRoutes.emit(); }

private:
    // Weak, because the runner holds its tutorials by Ref, and a Ref back would keep both alive.
    Weak<MergeGameRunner> gameRunner_;
};

} // namespace

// Members are built in the order of their declaration, so controller_ and table_ are ready for the
// parts that take them. The parameter has been moved from by then, so the rest must read
// controller_. consumablesActions_ is not made here but in startGame.
MergeGameRunner::MergeGameRunner(Ref<IMergeTableController> controller)
    : controller_(std::move(controller)), table_(controller_->lastTable().value()->clone()),
      inputHandler_(makeRef<MergeInputHandler>(*this)),
      mergeMechanics_(makeRef<MergeMechanics>(*this, table_, controller_)),
      animationsLogic_(makeRef<BoardPresentation>()),
      monetizationLogic_(makeRef<MergeMonetizationLogic>(table_, controller_)),
      tutorialsLogic_(makeRef<NoTutorials>(*this)), cloudsLogic_(makeRef<MergeCloudsLogic>(*this)),
      floorsLogic_(makeRef<MergeFloorsLogic>(*this)),
      tableEventsLogic_(makeRef<MergeTableEventsLogic>(*this)) {}

MergeGameRunner::~MergeGameRunner() = default;

Ref<MergeGameRunner> MergeGameRunner::create(Ref<IMergeTableController> controller) {
    return makeRef<MergeGameRunner>(std::move(controller));
}

// The other parts can fetch the view through animationsLogic(), so a swap reaches them. Only
// startGame lays a view out, however, so one set later would miss that step.
void MergeGameRunner::setAnimation(Ref<BoardPresentation> presentation) {
    animationsLogic_ = std::move(presentation);
}

void MergeGameRunner::setTutorialsLogic(Ref<IBoardTutorials> tutorials) {
    tutorialsLogic_ = std::move(tutorials);
}

MergeRules& MergeGameRunner::mergeRules() const {
    return controller_->mergeRules();
}

const MergeTableFeatures& MergeGameRunner::features() const {
    return controller_->features();
}

void MergeGameRunner::startGame() {
    consumablesActions_ =
        controller_->mergeConsumablesActionsFactory().create(controller_->eventInfo());
    // The view must be laid out before stairs and clouds are rendered on it.
    animationsLogic_->startGame();
    floorsLogic_->onGameStart();
    cloudsLogic_->onGameStart();
    controller_->lastTable().subscribe(context_, [this] { onTableUpdate(); });
    mergeMechanics_->onGameStart();
    controller_->inventoryController().tryToApplyInventorySlotsBalance();
}

// The cells belong to the open board alone. All else may be changed from outside while it is open.
void MergeGameRunner::onTableUpdate() {
    const MergeTable& lastTable = *controller_->lastTable().value();
    // Cloned, so that the open board does not share its content objects with the controller's last
    // table.
    table_->inventory = MergeItemExtension::clone(lastTable.inventory);
    table_->inventoryCapacity = lastTable.inventoryCapacity;
    table_->pendingContent = MergeItemExtension::clone(lastTable.pendingContent);
}

void MergeGameRunner::performInitialActions() {
    mergeMechanics_->onMoveMade();
}

void MergeGameRunner::onGameResume() {
    // Without a valid backend time the after-move pass is skipped, not postponed.
    if (BackendTime::isTimeValid()) {
        mergeMechanics_->onMoveMade();
    }
}

void MergeGameRunner::onUpdate() {
    mergeMechanics_->onUpdate();
}

void MergeGameRunner::startTutorials() {
    // Lessons must be allowed first, since the refresh below is the moment at which one may start.
    tutorialsLogic_->allowTutorials();
    refreshTutorials();
}

void MergeGameRunner::refreshTutorials() {
    // After destroy, NoTutorials is in place and would use a Weak to the runner that is empty by
    // then.
    if (!isDestroyed_) {
        tutorialsLogic_->onMoveEnd(mergeMechanics_->gameState);
    }
}

void MergeGameRunner::showBuyEnergyRoute() const {
    Provided<IBoardScreens>::get().showNotEnoughEnergy(controller_->eventInfo());
}

void MergeGameRunner::handleException(const std::exception& exception) const {
    Log::error("[MergeGameRunner] handled exception");
    Log::exception(exception);
    LoadGame::reloadGame();
}

// Subscriptions go first, so no table update arrives during the teardown. Calls that still come
// reach a view that draws nothing, and the flag, set last, makes isGone true.
void MergeGameRunner::destroy() {
    context_.unsubscribeAll();
    animationsLogic_ = makeRef<BoardPresentation>();
    tutorialsLogic_ = makeRef<NoTutorials>(*this);
    isDestroyed_ = true;
}
