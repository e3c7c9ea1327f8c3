/*
 * Opens the real board scene on a prepared board and checks what is drawn, through touches, frames
 * and the scene's object tree. The board is filled and closed first, then the scene is opened and
 * given time to settle before anything is looked up. Cell positions and sizes come from the
 * scene's TableRenderingInfo, so the tests follow the layout instead of repeating it. The size
 * test opens the scene anew for each of its window sizes.
 */
#include "board_scene/merge_level_scene.h"

#include <algorithm>
#include <type_traits>

#include "board_scene/merge_basic_animation.h"
#include "board_scene/rendering/cell_content_renderer.h"
#include "board_scene/rendering/item_overlays.h"
#include "board_scene/rendering/mixer_item_pop_up.h"
#include "platform/base/arithmetic.h"
#include "platform/device/application.h"
#include "platform/ui/ui_root.h"
#include "support/loaded_game.h"
#include "support/open_board.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

namespace {

using enum InputEvent::Type;

// Both cells lie in row 3, one of the rows left free after OpenBoard's clear.
constexpr Point ITEM{1, 3, 0};
constexpr Point MIXER{4, 3, 0};

class MergeLevelSceneTest : public LoadedGameTest {
protected:
    MergeLevelSceneTest() {
        {
            // The inner block closes this board before the scene opens its own, so the two never
            // run at once.
            OpenBoard board;
            board.clear();
            board.put(ITEM, "hats-item:0");
            board.put(MIXER, "christmas-mixer:0");
        }
        mainBoard().openMergeLevelScene(TaskManager::Instance().mainTasks());
        runFor(3);
    }

    static MergeLevelScene& scene() {
        // The cast is to a reference, so it throws if another kind of scene is active, instead of
        // handing out null.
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
    // Two distant points, each checked after a single runFrames call: a picture that eased towards
    // the pointer would lag by more than the one unit allowed.
    for (const Vec2 pointer : {Vec2{100, 300}, Vec2{-420, -700}}) {
        touch(Move, pointer);
        runFrames();
        EXPECT_LT(distance(runner.animationsLogic().getWorldPosition(item).value(), pointer), 1);
    }
}

TEST_F(MergeLevelSceneTest, AMixersPopUpGoesWithTheMixer) {
    // A press and release on the same spot is a tap: it opens the pop-up and makes the mixer's
    // cell the active one, which deleteActiveCell relies on below.
    touch(Press, centreOf(MIXER));
    touch(Release, centreOf(MIXER));
    runFor(1);
    // The weak reference turns false when the pop-up is destroyed, so it can be tested afterwards
    // without touching a dead object.
    const Weak<MixerItemPopUp> popUp = scene().sceneObject().findInChildren<MixerItemPopUp>();
    ASSERT_TRUE(popUp);
    scene().manager()->mergeMechanics().deleteActiveCell();
    runFor(1);
    EXPECT_FALSE(popUp);
}

// At every window size the picture is as wide as the board's item, a tenth more than a cell, and
// each overlay takes its share of that: the web, the bubble and the energy flash all of it, the
// other marks 0.8.
TEST(BoardItemSizeTest, PicturesAndOverlaysFollowTheItemWidthAtEveryCellSize) {
    LoadedGame game;
    {
        // Each item is chosen for the overlays it brings, since every overlay in the list below
        // must be found in the scene.
        OpenBoard board;
        board.clear();
        board.put({0, 3, 0}, "makeupspa-creator:1");
        board.put({1, 3, 0}, "makeup-item:2", BlockingLayerType::BlockedVisible);
        // put returns the placed content, which lets the bubble's time start at the present.
        board.put({2, 3, 0}, "hats-item:1", BlockingLayerType::Bubble).lastItemRespawn =
            BackendTime::BackendNow();
        board.put(MIXER, "christmas-mixer:0");
    }
    const Vec2 screenBefore = Screen::size();
    // A safe area of 9:16, as on a phone that is not narrowed, gives cells of 126, 135 and 144.
    UiRoot::setMaxSafeAspect(9.f / 16);
    // Kept to prove at the end that the three windows really gave three different cells.
    std::vector<float> cellSizes;
    for (const Vec2 screen : {Vec2{540, 960}, Vec2{1080, 2000}, Vec2{1080, 2160}}) {
        Screen::setSize(screen);
        mainBoard().openMergeLevelScene(TaskManager::Instance().mainTasks());
        game.runFor(3);
        auto& scene = dynamic_cast<MergeLevelScene&>(*GameScene::activeScene());
        const TableRenderingInfo& info = scene.mergeAnimation().tableRenderingInfo();
        cellSizes.push_back(info.cellSize);
        // Rounds to whole units as the widgets do. At a cell of 126 the item is 138.6 wide,
        // rounded to 139, and a mark of 0.8 is 111.2, rounded to 111.
        const auto sideOf = [&info](float share) {
            return static_cast<float>(Math::roundToInt(share * info.itemWidth));
        };
        const auto expectSide = [&info, &sideOf](const std::string& what, SceneObject& object,
                                                 float share) {
            EXPECT_EQ(object.asWidget()->size(), (Vec2{sideOf(share), sideOf(share)}))
                << what << " at a cell of " << info.cellSize;
        };

        for (CellContentRenderer* content : scene.sceneObject().findAll<CellContentRenderer>()) {
            expectSide("picture", content->sceneObject().get("contentNode/sprite"), 1);
        }
        SceneObject& root = scene.sceneObject();
        // The type travels in an empty std::type_identity argument, because a template argument
        // cannot be written directly in a call to a lambda. A widget that is not found gives null.
        const auto objectOf = [&root]<typename T>(std::type_identity<T>) -> SceneObject* {
            T* found = root.findInChildren<T>();
            return found ? &found->sceneObject() : nullptr;
        };
        struct Overlay {
            const char* what;
            SceneObject* object;
            float share;
        };
        const Overlay overlays[] = {
            {"web", root.find("web"), 1},
            {"bubble", objectOf(std::type_identity<BubbleWidget>()), 1},
            {"energy", objectOf(std::type_identity<EnergyOverlayWidget>()),
             EnergyOverlayWidget::SPRITE_SCALE},
            {"timer", objectOf(std::type_identity<TimeConstraintWidget>()),
             TimeConstraintWidget::SIZE_SCALE},
            {"mixer", objectOf(std::type_identity<MixerItemOverlayWidget>()),
             MixerItemOverlayWidget::SIZE_SCALE},
        };
        for (const Overlay& overlay : overlays) {
            // Stops here if an overlay is absent, as the next line dereferences it.
            ASSERT_TRUE(overlay.object) << overlay.what;
            expectSide(overlay.what, *overlay.object, overlay.share);
        }
    }
    // The screen size is shared by the whole program, so later tests would otherwise run in the
    // last window.
    Screen::setSize(screenBefore);
    // std::ranges::unique compares neighbours only, hence the sort. It returns the leftover tail,
    // which is empty when no size occurs twice.
    std::ranges::sort(cellSizes);
    EXPECT_EQ(std::ranges::unique(cellSizes).begin(), cellSizes.end()) << "three cell sizes";
    EXPECT_EQ(game.takeErrors(), std::vector<std::string>());
}

} // namespace
