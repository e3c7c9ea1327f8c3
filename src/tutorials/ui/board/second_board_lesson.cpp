/*
 * Leads the player up the stairs from floor 0 to floor 1, back down, and then asks for an item to
 * be dragged onto the stairs. onStart finds both stairs first, and from there the steps form a
 * chain: each one puts up its window and leaves a listener that starts the next. Both climbs share
 * askToClimb, which takes the following step as a member pointer. The later steps read upStairs_
 * and downStairs_ without testing them, so they may run only after onStart has found both.
 */
#include "tutorials/ui/board/second_board_lesson.h"

#include "app/widgets/gg_button.h"
#include "board/game/merge_floors_logic.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board_scene/merge_basic_animation.h"
#include "board_scene/merge_level_scene.h"
#include "board_scene/rendering/stairs_renderer.h"
#include "board_scene/rendering/table_content_renderer.h"
#include "tutorials/ui/board/merge_tutorials_logic.h"

namespace {

/// The stairs are at the top of the board, so the speaker stands under them.
constexpr int GIRL_ROW = -4;

} // namespace

std::optional<MergeTutorial_SecondBoard::TutorialBoardStairs>
MergeTutorial_SecondBoard::getStairs(int floorId, FloorDirection direction) const {
    const TableStairsInfo* info = gameRunner().floorsLogic().getFloorStairs(floorId, direction);
    // The renderer is looked up only when the floor has such stairs, since the lookup needs the
    // info itself. Either lookup can come back null, and both cases end as an empty result.
    const StairsRenderer* renderer =
        info ? scene().mergeAnimation().contentRenderer().getStairsRenderer(*info) : nullptr;
    return renderer ? std::optional(TutorialBoardStairs{*info, &renderer->button()}) : std::nullopt;
}

Vec2 MergeTutorial_SecondBoard::centerOf(const TableStairsInfo& stairs) const {
    // Stairs may cover several cells. Halfway between the first and last is their middle: for
    // cells at x 3 and 4 that is the line between them, and for a single cell it is the cell
    // itself. The list must not be empty.
    const std::vector<Point> points = stairs.allPoints();
    return (getPointPosition(points.front()) + getPointPosition(points.back())) / 2;
}

void MergeTutorial_SecondBoard::onStart() {
    upStairs_ = getStairs(0, FloorDirection::Up);
    downStairs_ = getStairs(1, FloorDirection::Down);
    // Tested before the first window goes up, so a board without a pair of stairs ends the lesson
    // instead of leaving the player with nothing to tap.
    if (!upStairs_ || !downStairs_) {
        skip();
        return;
    }
    disablePanelButtons();
    askToClimb(*upStairs_, Translation::_("Tap on the stairs."), Design::NoContinueButton,
               &MergeTutorial_SecondBoard::showUpperFloor);
}

void MergeTutorial_SecondBoard::askToClimb(const TutorialBoardStairs& stairs, std::string_view text,
                                           Design design,
                                           void (MergeTutorial_SecondBoard::*nextStep)()) {
    hideOverlay();
    blockSceneExcept(stairs.widget->sceneObject());
    // The member pointer is captured by value, so the listener can outlive this call.
    onClick(*stairs.widget, [this, nextStep] { (this->*nextStep)(); });
    showCircleOverlay(text, circleAt(centerOf(stairs.info), 2),
                      {.customGirlY = heightOfRow(stairs.info.position, GIRL_ROW),
                       .textBlockDesign = design,
                       .tutorialArrow = Arrow::tappingHand(getPointPosition(stairs.info.position))})
        .signalSkipTutorialClick.AddListener(this, [this] { skip(); });
}

void MergeTutorial_SecondBoard::showUpperFloor() {
    // The player is on floor 1 by now, so the window is placed by the stairs that lead down. With
    // those at (2, 7) the circle is centred on (3, 7).
    const Point stairs = downStairs_->info.position;
    blockScene();
    showCircleOverlay(Translation::_("That's another board, and now you can use both of them."),
                      circleAt(getPointPosition(Point{stairs.x + 1, stairs.y, stairs.z}), 2.8f),
                      {.customGirlY = heightOfRow(stairs, GIRL_ROW),
                       .textBlockDesign = Design::WithContinueButtonRight,
                       .showSkip = false})
        .signalContinueTutorialClick.AddListener(this, [this] { askToGoDown(); });
}

void MergeTutorial_SecondBoard::askToGoDown() {
    askToClimb(*downStairs_, Translation::_("Use the stairs to move between boards."),
               Design::NoContinueButtonRight, &MergeTutorial_SecondBoard::askToSendItem);
}

void MergeTutorial_SecondBoard::askToSendItem() {
    const TableStairsInfo& stairs = upStairs_->info;
    // With no item to drag the request could not be met, so the lesson counts as passed here.
    const MergeCell* cell = mechanics().findNearestFilledCell(stairs.position);
    if (!cell) {
        passed();
        return;
    }
    // A drag begins on the item's cell and ends on the stairs, so both have to stay open to input.
    std::vector<Point> points = stairs.allPoints();
    points.push_back(cell->coordinates);
    blockSceneExceptBoard();
    allowOnlyCells(std::move(points));
    logic().signalOnItemMovedBetweenFloors.subscribe(context_, [this] { passed(); });

    const Vec2 from = getPointPosition(cell->coordinates);
    // The circle lies midway between item and stairs and grows with their distance, which is
    // divided by the cell size to count in cells. Five cells apart gives 1.2 * 5 = 6, a little
    // more than the gap itself.
    const Vec2 to = getPointPosition(stairs.position);
    showCircleOverlay(
        Translation::_("You can also move objects between boards. Just drag one on the stairs."),
        circleAt((from + to) / 2, 1.2f * distance(from, to) / cellSize()),
        {.customGirlY = heightOfRow(cell->coordinates, GIRL_ROW),
         .textBlockDesign = Design::NoContinueButtonRight,
         .tutorialArrow = Arrow::draggingHand(from, to)})
        .signalSkipTutorialClick.AddListener(this, [this] { skip(); });
}
