#include "board_scene/merge_level_scene.h"

#include "board_scene/merge_basic_animation.h"
#include "board_scene/rendering/mixer_item_pop_up.h"
#include "support/loaded_game.h"
#include "support/open_board.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

namespace {

using enum InputEvent::Type;

constexpr Point ITEM{1, 3, 0};
constexpr Point MIXER{4, 3, 0};

class MergeLevelSceneTest : public LoadedGameTest {
protected:
    MergeLevelSceneTest() {
        {
            OpenBoard board;
            board.clear();
            board.put(ITEM, "hats-item:0");
            board.put(MIXER, "christmas-mixer:0");
        }
        mainBoard().openMergeLevelScene(TaskManager::Instance().mainTasks());
        runFor(3);
    }

    static MergeLevelScene& scene() {
        return dynamic_cast<MergeLevelScene&>(*GameScene::activeScene());
    }

    static Vec2 centreOf(Point cell) {
        return scene().mergeAnimation().tableRenderingInfo().tablePointToRealWorldSpace(cell);
    }
};

TEST_F(MergeLevelSceneTest, ADraggedItemIsUnderThePointerInTheSameFrame) {
    MergeGameRunner& runner = *scene().manager();
    const MergeCellContent& item = *runner.table().getCell(ITEM)->content;
    touch(Press, centreOf(ITEM));
    for (const Vec2 pointer : {Vec2{100, 300}, Vec2{-420, -700}}) {
        touch(Move, pointer);
        runFrames();
        EXPECT_LT(distance(runner.animationsLogic().getWorldPosition(item).value(), pointer), 1);
    }
}

TEST_F(MergeLevelSceneTest, AMixersPopUpGoesWithTheMixer) {
    touch(Press, centreOf(MIXER));
    touch(Release, centreOf(MIXER));
    runFor(1);
    const Weak<MixerItemPopUp> popUp = scene().sceneObject().findInChildren<MixerItemPopUp>();
    ASSERT_TRUE(popUp);
    scene().manager()->mergeMechanics().deleteActiveCell();
    runFor(1);
    EXPECT_FALSE(popUp);
}

} // namespace
