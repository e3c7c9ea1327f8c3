#pragma once

#include "board/game/merge_hint_builder.h"
#include "framework/subjects/subject_context.h"
#include "tutorials/tutorial_progress.h"
#include "tutorials/ui/level_tutorial.h"

class GGButton;
class MergeGameRunner;
class MergeInfoPanel;
class MergeLevelScene;
class MergeMechanics;
class MergeTutorialsLogic;

/// A lesson on the board. The board holds it from `start` on; if the board closes first, the lesson
/// gives its slot back and can start again from its beginning.
class MergeLevelTutorial : public LevelTutorial {
public:
    MergeLevelTutorial(MergeGameRunner& gameRunner, Ref<TutorialProgress> tutorialProgress);
    ~MergeLevelTutorial() override;

    void start();

    static std::optional<MergeHintBuilder::Hint> getHintForItem(MergeGameRunner& gameRunner,
                                                                const MergeItem& item);

protected:
    using Design = TutorialTextBlockDesign;
    using Arrow = TutorialArrowConfig;

    /// Shows the first step.
    virtual void onStart() = 0;
    /// False for the half of a lesson that goes on with what its other half has started.
    virtual bool takesSlot() const { return true; }
    /// The screen is free again. Finishes the tutorial.
    virtual void actionsOnEnd() { progress().markAsFinished(); }
    /// Ends as `onEnd` does, but leaves the next lesson to the next move.
    void endTutorial();
    /// A click frees the screen for the button's pop-up, in which the lesson goes on. If that
    /// closes with the tutorial unfinished, the slot is given back.
    void handOverOnClick(GGButton& button);

    // Holding the player back. Once the lesson has ended these do nothing.

    /// Switches off every control of the scene, the board among them.
    void blockScene();
    void blockSceneExcept(SceneObject& control);
    /// Leaves the cells, but not the clouds and stairs among them, nor the way to the inventory.
    void blockSceneExceptBoard();
    void disablePanelButtons();
    /// Only these cells take input: none, if the list is empty.
    void allowOnlyCells(std::vector<Point> points);
    void allowAllCells();
    void releaseScreen();

    // Windows

    Tutorial& showCircleOverlay(std::string_view text, const CircleConfig& circle,
                                const TutorialConfig& config);
    /// The radii are in cells.
    CircleConfig circleAt(Vec2 center, float radius) const;
    CircleConfig circleAround(SceneObject& target, float radius) const;
    /// The world position of a cell.
    Vec2 getPointPosition(TableUICoordinates point) const;
    /// The world height of the row that many above the cell's.
    float heightOfRow(Point cell, int rowsAbove) const;
    float cellSize() const;

    /// Calls back after the button's own action, for as long as the lesson lasts.
    void onClick(GGButton& button, CallbackVoid action);

    MergeGameRunner& gameRunner() const { return *gameRunner_; }
    MergeMechanics& mechanics() const;
    MergeTutorialsLogic& logic() const { return *logic_; }
    MergeLevelScene& scene() const;
    MergeInfoPanel& infoPanel() const;
    TutorialProgress& progress() const { return *tutorialProgress_; }

    /// Of the lesson's subscriptions.
    ManualSubjectContext context_;

private:
    enum class Ending { WithNewPass, Quiet, Abandoned };

    void endAs(Ending ending);
    void holdScreen();
    void onEndAdditionalAction() final;

    Ref<MergeGameRunner> gameRunner_;
    Ref<MergeTutorialsLogic> logic_;
    Ref<TutorialProgress> tutorialProgress_;
    Ending ending_ = Ending::WithNewPass;
    /// A hint that has held nothing back must not free what another lesson holds.
    bool holdsScreen_ = false;
};
