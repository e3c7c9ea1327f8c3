/*
 * Checks that the piggy bank lesson ends when its own pig is collected, and not when something
 * else is. The fixture clears the board, opens the level scene and lets it settle; the test then
 * places the items, starts the lesson on the pig's cell and collects them in turn.
 */
#include "piggy/ui/collect_piggy_crystals_lesson.h"

#include "board/rules/merge_rules.h"
#include "board_scene/merge_level_scene.h"
#include "support/loaded_game.h"
#include "support/open_board.h"
#include "tutorials/tutorial_manager.h"
#include "world/task_manager.h"

namespace {

constexpr Point PIG{1, 3, 0};
constexpr Point COINS{3, 3, 0};

class CollectPiggyCrystalsLessonTest : public LoadedGameTest {
protected:
    CollectPiggyCrystalsLessonTest() {
        {
            // The inner block ends the opened board's life before the scene opens on the main
            // board.
            OpenBoard board;
            board.clear();
        }
        mainBoard().openMergeLevelScene(TaskManager::Instance().mainTasks());
        runFor(3);
    }

    static MergeGameRunner& runner() {
        return *dynamic_cast<MergeLevelScene&>(*GameScene::activeScene()).manager();
    }
    /// Placed after the board's start, which takes pigs off the main board.
    static void put(Point point, std::string_view id) {
        runner().table().getCell(point)->content = MergeRules::createCellContent(itemOf(id));
    }
    static void collect(Point point) {
        MergeMechanics& mechanics = runner().mergeMechanics();
        // The cell is selected first, so that the click falls on a selected item and collects it.
        mechanics.makeCellSelected(runner().table().getCell(point));
        mechanics.triggerClick(point);
    }
    static TutorialProgress& progress() {
        return *TutorialManager::Instance().TutorialPiggyBankCollectCrystals;
    }
};

TEST_F(CollectPiggyCrystalsLessonTest, EndsWhenThePigIsCollectedAndNotBefore) {
    put(PIG, "piggy-item:2");
    // Collected first, as an item the lesson has to ignore.
    put(COINS, "coins-item:0");
    makeRef<Tutorial_CollectPiggyCrystals>(runner(), PIG)->start();
    EXPECT_EQ(progress().progressId(), 1);

    collect(COINS);
    runFor(1);
    EXPECT_FALSE(progress().isFinished()) << "another collected item leaves the lesson running";

    collect(PIG);
    runFor(1);
    EXPECT_TRUE(progress().isFinished());
    // The pig must also have left its cell, so the lesson did not finish on the click alone.
    EXPECT_EQ(runner().table().getCell(PIG)->content, nullptr);
}

} // namespace
