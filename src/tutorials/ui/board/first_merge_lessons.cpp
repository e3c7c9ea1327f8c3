/*
 * Teaches the first merges, the first generator and the collecting of experience. In each lesson
 * `onStart` subscribes to the signals of the shared tutorial logic and then runs `onMoveMade` once
 * by hand, since no move has been made yet to trigger it. From there every finished move looks at
 * the board again and either shows the next step or passes the lesson. The two guided lessons
 * share the opening merge and differ in what `goOn` does after it.
 */
#include "tutorials/ui/board/first_merge_lessons.h"

#include "analytics/first_session.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "catalog/items_list.h"
#include "economy/energy/energy_manager.h"
#include "tutorials/ui/board/merge_tutorials_logic.h"

namespace {

constexpr int GENERATOR_LEVEL = 3;

const MergeItem& item(std::string_view groupId, int level) {
    return *ItemsList::Instance().getItem(groupId, level);
}

const MergeItem& creator(int level) {
    return item("makeupspa-creator", level);
}

const MergeItem& crown(int level) {
    return item("xp-item", level);
}

/// The first generator, while a tap on it would put something on the board.
const MergeCell* usableGenerator(const MergeMechanics& mechanics) {
    return mechanics.tableHasEmptyCells() ? mechanics.getActiveGenerator(creator(GENERATOR_LEVEL))
                                          : nullptr;
}

} // namespace

void MergeTutorial_GuidedMerge::onStart() {
    disablePanelButtons();
    // The merge only sets a flag. The next `onMoveMade` acts on it, so the change to `goOn` is
    // made in one place.
    logic().signalOnItemMerged.subscribe(context_, [this] { isPastFirstMerge_ = true; });
    logic().signalOnMoveEnd.subscribe(context_, [this] { onMoveMade(); });
    onMoveMade();
}

void MergeTutorial_GuidedMerge::onMoveMade() {
    // A call that arrives after the end must not block the scene again.
    if (ended()) {
        return;
    }
    blockSceneExceptBoard();
    // The pair is looked up after every move: a crown can be collected instead of merged.
    if (isPastFirstMerge_ || !logic().showMergeHintForItem(itemToMerge())) {
        // Also set when the pair has merely gone. From then on every move leads to `goOn`, even if
        // a new pair of the same item turns up.
        isPastFirstMerge_ = true;
        hideOverlay();
        allowAllCells();
        goOn();
        return;
    }
    // Reads the pair that the successful `showMergeHintForItem` above has left in the game state,
    // so it must not move ahead of that call.
    const MergeHintBuilder::Hint pair{*mechanics().gameState.hintA, *mechanics().gameState.hintB};
    // The overlay is rebuilt only for a different pair. If the cells (1, 2) and (1, 3) are still
    // the pair after a move, nothing is redrawn; if one item now lies at (4, 3), the spotlight and
    // the allowed cells follow it.
    if (std::exchange(pair_, pair) != pair) {
        allowOnlyCells({pair.first, pair.second});
        showMergeStep(pair.first, pair.second);
    }
}

void MergeTutorial_GuidedMerge::showPair(std::string_view text, Point a, Point b, float radius,
                                         float girlY) {
    // The circle is centred halfway between the cells: positions (100, 50) and (200, 50) give
    // (150, 50).
    showCircleOverlay(text, circleAt((getPointPosition(a) + getPointPosition(b)) / 2, radius),
                      {.customGirlY = girlY,
                       .textBlockDesign = Design::NoContinueButtonRight,
                       .showSkip = false});
}

bool MergeTutorial_HowToPlay::canStartTutorial(MergeGameRunner& gameRunner) {
    // Asks about the same item as `itemToMerge`. With another one the lesson could open without a
    // pair and go straight to `goOn`.
    return getHintForItem(gameRunner, creator(0)).has_value();
}

void MergeTutorial_HowToPlay::onStart() {
    FirstSession::logFirstSessionStep(FirstSessionEvent::HowToPlay_TutorialStarted);
    MergeTutorial_GuidedMerge::onStart();
}

const MergeItem& MergeTutorial_HowToPlay::itemToMerge() const {
    return creator(0);
}

void MergeTutorial_HowToPlay::showMergeStep(Point a, Point b) {
    showPair(Translation::_("Merge two items to create a better one."), a, b, 2, heightOfRow(a, 4));
}

void MergeTutorial_HowToPlay::goOn() {
    // Four levels make three merges: 0 into 1, 1 into 2, and 2 into 3, the generator's level.
    const MergeItems chain{&creator(0), &creator(1), &creator(2), &creator(GENERATOR_LEVEL)};
    if (!logic().playMergeTutorial(progress(), chain)) {
        passed();
    }
}

// Only the last merge finishes this tutorial. Short of that it is offered again from its beginning.
void MergeTutorial_HowToPlay::actionsOnEnd() {
    // Sets the step to 0, which `canStartAfresh` requires, and frees the slot. If the tutorial was
    // marked as finished on the way, the slot is already free and only the step changes.
    progress().abandon();
    FirstSession::logFirstSessionStep(FirstSessionEvent::HowToPlay_TutorialFinished);
}

bool MergeTutorial_Experience::canStartTutorial(MergeGameRunner& gameRunner) {
    return getHintForItem(gameRunner, crown(1)).has_value();
}

const MergeItem& MergeTutorial_Experience::itemToMerge() const {
    return crown(1);
}

void MergeTutorial_Experience::showMergeStep(Point a, Point b) {
    showPair(Translation::_("Merge experience crowns to create larger ones."), a, b, 5,
             heightOfRow(a.y > b.y ? a : b, 4));
}

void MergeTutorial_Experience::goOn() {
    const std::vector<MergeCell*> crowns = mechanics().findCells([this](const MergeCell& cell) {
        // Items are compared by address, so this relies on the catalogue returning the same object
        // for the same group and level.
        return cell.item() == &crown(2) && !gameRunner().mergeRules().isBlockedContent(cell);
    });
    // `exchange` stands first so that the flag is set whatever the board holds. The first call
    // asks for the tap if there is a crown to collect, and the second passes, whether or not the
    // player did collect it.
    if (std::exchange(hasAskedToCollect_, true) || crowns.empty()) {
        passed();
        return;
    }
    const Point cell = crowns.front()->coordinates;
    progress().setProgressId(progress().progressId() + 1);
    mechanics().gameState.setHint({});
    allowOnlyCells({cell});
    showCircleOverlay(Translation::_("Tap twice to collect experience."),
                      circleAt(getPointPosition(cell), 2),
                      {.customGirlY = heightOfRow(cell, 4),
                       .textBlockDesign = Design::NoContinueButtonRight,
                       .tutorialArrow = Arrow::tappingHand(getPointPosition(cell)),
                       .showSkip = false});
}

bool MergeTutorial_GeneratorUsage::canStart(MergeGameRunner& gameRunner) {
    // A lesson about tapping the generator needs room for the product and at least 1 energy, so at
    // 0 it is not offered.
    return usableGenerator(gameRunner.mergeMechanics()) &&
           EnergyManager::Instance().energyAmount().value() >= 1;
}

void MergeTutorial_GeneratorUsage::onStart() {
    disablePanelButtons();
    logic().signalOnMoveEnd.subscribe(context_, [this] { onMoveMade(); });
    // Only remembers the cell. `onMoveMade` reads it and turns from the generator to the merge.
    logic().signalOnItemProduced.subscribe(
        context_, [this](const MergeCell& cell) { preferredMergePoint_ = cell.coordinates; });
    logic().signalOnItemMerged.subscribe(context_, [this] { passed(); });
    onMoveMade();
}

void MergeTutorial_GeneratorUsage::onMoveMade() {
    if (ended()) {
        return;
    }
    // The last step is cleared before the next is chosen, so the merge step does not inherit the
    // restriction to the generator's cell.
    hideOverlay();
    allowAllCells();
    blockSceneExceptBoard();
    // Until something is produced the generator is highlighted. After that, or when the generator
    // cannot be used, a merge is suggested instead, and the lesson passes if there is none.
    if (const MergeCell* generator = usableGenerator(mechanics());
        generator && !preferredMergePoint_) {
        highlightGenerator(generator->coordinates);
    } else if (!logic().showMergeHintForItem(item("spa-item", 0), preferredMergePoint_)) {
        passed();
    }
}

void MergeTutorial_GeneratorUsage::highlightGenerator(Point generator) {
    // Every highlight counts as a step: if a move ends with nothing produced, the generator is
    // shown again and the step goes from 1 to 2.
    progress().setProgressId(progress().progressId() + 1);
    mechanics().gameState.setHint({});
    mechanics().preferredGeneratedItem = &item("makeup-item", 0);
    allowOnlyCells({generator});
    showCircleOverlay(Translation::_("Tap twice on charged items to produce something new."),
                      circleAt(getPointPosition(generator), 2),
                      {.customGirlY = heightOfRow(generator, 4),
                       .textBlockDesign = Design::WithContinueButtonRight,
                       .tutorialArrow = Arrow::tappingHand(getPointPosition(generator)),
                       .showSkip = false})
        .signalContinueTutorialClick.AddListener(this, [this] { skip(); });
}

void MergeTutorial_GeneratorUsage::actionsOnEnd() {
    // The preference was set on the board's own mechanics, so without this it would stay in force
    // after the lesson.
    mechanics().preferredGeneratedItem = nullptr;
    progress().markAsFinished();
}

void MergeTutorial_SecondGeneratorUsage::onStart() {
    // Producing and merging share this handler, as either one shows that the player no longer
    // needs the hand.
    const auto onPlayerActed = [this] {
        hasPlayerActed_ = true;
        onMoveMade();
    };
    logic().signalOnMoveEnd.subscribe(context_, [this] { onMoveMade(); });
    logic().signalOnItemProduced.subscribe(context_, onPlayerActed);
    logic().signalOnItemMerged.subscribe(context_, onPlayerActed);
    onMoveMade();
}

void MergeTutorial_SecondGeneratorUsage::onMoveMade() {
    const MergeCell* generator = usableGenerator(mechanics());
    // The hand is shown again after each move until the player acts, the generator stops being
    // usable or the tutorial turns out to be finished.
    if (generator && !hasPlayerActed_ && !progress().isFinished()) {
        gameRunner().animationsLogic().showTutorialClick(generator->coordinates);
        return;
    }
    // Each pass starts one more of these hints. Only the first to end may run a pass of its own.
    if (progress().isFinished()) {
        return endTutorial();
    }
    // Passing runs a pass, which comes back here first: so it finds the tutorial finished.
    passed();
    if (!progress().isFinished()) {
        progress().markAsFinished();
    }
}
