#pragma once

#include <exception>

#include "board/game/board_presentation.h"
#include "framework/subjects/subject.h"
#include "platform/base/weak.h"

class IBoardTutorials;
class IMergeConsumablesActions;
class IMergeTableController;
class MergeCloudsLogic;
class MergeFloorsLogic;
class MergeInputHandler;
class MergeMechanics;
class MergeMonetizationLogic;
class MergeTableEventsLogic;
class MergeRules;
struct MergeTableFeatures;

/// One board while it is open. It owns the working copy of the board and the parts that act on it.
/// After `destroy` it is gone, and a `Weak` to it is empty.
class MergeGameRunner final : public Object {
public:
    /// Plays on a clone of the controller's last board, without a screen or tutorials until they
    /// are set.
    explicit MergeGameRunner(Ref<IMergeTableController> controller);
    ~MergeGameRunner() override;
    static Ref<MergeGameRunner> create(Ref<IMergeTableController> controller);

    /// Emitted when a move has ended and no tutorial claims the player's attention.
    Subject<> signalDisplayInGameRoutes;
    /// The one offer to skip a task that is open; the task panel sets and clears it.
    Weak<Object> skipBoardTaskWidget;

    /// Both are set before the game starts.
    void setAnimation(Ref<BoardPresentation> presentation);
    void setTutorialsLogic(Ref<IBoardTutorials> tutorials);

    void startGame();
    /// The first after-move pass, once the board is fully visible.
    void performInitialActions();
    void onGameResume();
    void onUpdate();
    void startTutorials();
    void refreshTutorials();
    void showBuyEnergyRoute() const;
    /// Logs the fault and reloads the game, which goes on from the last saved move.
    void handleException(const std::exception& exception) const;
    void destroy();
    bool isGone() const override { return isDestroyed_; }

    MergeTable& table() const { return *table_; }
    IMergeTableController& mergeTableController() const { return *controller_; }
    MergeRules& mergeRules() const;
    const MergeTableFeatures& features() const;
    MergeInputHandler& inputHandler() const { return *inputHandler_; }
    MergeMechanics& mergeMechanics() const { return *mergeMechanics_; }
    BoardPresentation& animationsLogic() const { return *animationsLogic_; }
    IBoardTutorials& tutorialsLogic() const { return *tutorialsLogic_; }
    MergeMonetizationLogic& mergeMonetizationLogic() const { return *monetizationLogic_; }
    MergeCloudsLogic& cloudsLogic() const { return *cloudsLogic_; }
    MergeFloorsLogic& floorsLogic() const { return *floorsLogic_; }
    IMergeConsumablesActions& mergeConsumablesActions() const { return *consumablesActions_; }
    MergeTableEventsLogic& tableEventsLogic() const { return *tableEventsLogic_; }
    /// Ends with the game.
    SubjectContextRef context() const { return context_; }

private:
    void onTableUpdate();

    Ref<IMergeTableController> controller_;
    Ref<MergeTable> table_;
    Ref<MergeInputHandler> inputHandler_;
    Ref<MergeMechanics> mergeMechanics_;
    Ref<BoardPresentation> animationsLogic_;
    Ref<MergeMonetizationLogic> monetizationLogic_;
    Ref<IBoardTutorials> tutorialsLogic_;
    Ref<MergeCloudsLogic> cloudsLogic_;
    Ref<MergeFloorsLogic> floorsLogic_;
    Ref<IMergeConsumablesActions> consumablesActions_;
    Ref<MergeTableEventsLogic> tableEventsLogic_;
    ManualSubjectContext context_;
    bool isDestroyed_ = false;
};
