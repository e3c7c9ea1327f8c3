/*
 * Covers the room's decor previews, the limits of the camera's zoom, the choice of a hero's skins
 * and the interruption of gestures. The room tests draw a small scenery from JSON, change it
 * through a RoomDecorEditor and read the result back from the sprites of the world's objects. The
 * skin test also parses its hero in place, while the gesture test reads one from the story's
 * content. Animated changes need runFrames() or runFor() before their outcome can be compared.
 */
#include "app/content/content_file.h"
#include "core/tween/tween_manager.h"
#include "platform/ui/sprite_widget.h"
#include "support/scene_test.h"
#include "world/content/episode_room_sprites.h"
#include "world/hero/hero_definition.h"
#include "world_view/hero/hero_controller.h"
#include "world_view/map/episode_world_camera.h"
#include "world_view/room/room_decor_editor.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// The text must hold a JSON object at its top level, because the result of toObject() is
// dereferenced without a check.
template <class T>
Ref<T> parse(const char* json) {
    const auto record = makeRef<T>();
    record->fromJSON(*JSONType::parse(json).toObject());
    return record;
}

/// A sofa that is old, red or blue; the blue one stands in front of the hero.
constexpr char ROOM[] = R"({"root": {"g": [{"sgi": "sofa", "g": [
    {"vis": [["default", 0]], "o": [{"i": "old", "pos": {"x": 0, "y": 0}, "w": 200, "h": 200}]},
    {"vis": [["red", 0]], "o": [{"i": "red", "pos": {"x": 10, "y": 20}, "w": 200, "h": 200}]},
    {"vis": [["blue", 0]],
     "o": [{"i": "blue", "pos": {"x": 0, "y": 0}, "w": 200, "h": 200, "pf": 1}]}]}]}})";

class RoomSceneryTest : public SceneTest {
protected:
    RoomSceneryTest() {
        SceneObject& root = scene->sceneObject();
        room = makeRef<RoomScenery>(
            *parse<SerWorld>(ROOM), nullptr, *root.addChild<SceneObject>("room"),
            *root.addChild<SceneObject>("front"), UTweenManager::of(*scene));
        // Draws the sofa in its default state, so only "old" has a sprite at first.
        room->drawGroup(room->world().root());
    }

    // Each call makes a separate editor, so a test that wants to undo must keep the one it
    // previewed with.
    Ref<RoomDecorEditor> editSofa() const {
        return makeRef<RoomDecorEditor>(room, *room->world().getStateGroup("sofa"),
                                        SerTaskAction());
    }

    // Null until the object has been drawn for the first time.
    SpriteWidget* sprite(const char* id) const {
        return room->world().getObject(id)->spriteObject.get();
    }

    // Joins the ids of all visible sofas, so two at once give "redblue" and fail a comparison with
    // either.
    std::string shown() const {
        std::string ids;
        for (const char* id : {"old", "red", "blue"}) {
            ids += sprite(id) && sprite(id)->isActiveInTree() ? id : "";
        }
        return ids;
    }

    Ref<RoomScenery> room;
};

} // namespace

TEST_F(RoomSceneryTest, QuickPreviewsLeaveNothingDisplacedAndCanBeUndone) {
    EXPECT_EQ(sprite("red"), nullptr);
    const Ref<RoomDecorEditor> editor = editSofa();
    // The states follow each other after only five frames, and each must already be the only one
    // visible.
    for (const char* state : {"red", "blue", "red", "blue", "red"}) {
        editor->setDecorState(state, false);
        runFrames(5);
        EXPECT_EQ(shown(), state);
    }
    runFor(1);
    // The positions given in ROOM: whatever the switches moved has to be back in place once they
    // settle.
    EXPECT_EQ(sprite("red")->position(), Vec2(10, 20));
    EXPECT_EQ(sprite("blue")->position(), Vec2());

    editor->undoDecorEditing();
    // Undoing goes back to the state from before the first preview, not to the preview before the
    // last.
    runFor(2);
    EXPECT_EQ(shown(), "old");
}

TEST_F(RoomSceneryTest, AnApprovedDecorEndsAtItsFullSize) {
    // Confirms without a preview first, so the sprite of "blue" is created by the approval itself.
    await(editSofa()->confirmDecorState("blue"));
    runFor(2);
    EXPECT_EQ(shown(), "blue");
    EXPECT_EQ(sprite("blue")->scale(), Vec2(1, 1));
}

TEST(EpisodeWorldCameraTest, AZoomNeverShowsWhatLiesBeyondTheWorld) {
    // The world reaches from -500 to 500 across and from -1000 to 1000 upwards. At zoom 2 a screen
    // of 1000 by 2000 shows 500 by 1000 of it, so the centre may go no further than 250 and 500
    // from the middle. That leaves (100, -200) as it is and turns (450, -950) into (250, -500).
    const Rect world = Rect::around({}, {1000, 2000});
    const auto focus = [&](Vec2 center) {
        return EpisodeWorldCamera::focusPoint(Rect::around(center, {100, 100}), 2, world,
                                              {1000, 2000});
    };
    EXPECT_EQ(focus({100, -200}), Vec2(100, -200));
    EXPECT_EQ(focus({450, -950}), Vec2(250, -500));
}

using HeroControllerTest = SceneTest;

TEST_F(HeroControllerTest, AJoinedGroupCoversItsSingleGroupsByPriority) {
    const auto hero = parse<HeroDefinition>(R"({
        "groups": [
            {"groupId": "top", "defaultSkin": "rag", "states": [{"stateId": "a", "skin": "blouse"}]},
            {"groupId": "skirt", "defaultSkin": "sack"},
            {"groupId": "hair", "defaultSkin": "mop"}],
        "joinedGroups": [{"groupId": "dress", "priority": 1, "singleGroupIds": ["top", "skirt"],
                          "states": [{"stateId": "a", "skins": ["bodice", "train"]}]}],
        "groupDrawOrder": ["skirt", "top", "hair"]})");
    HeroState look;
    // The skins come in groupDrawOrder, skirt before top, and not in the order of the groups. With
    // no state set, each group gives its default skin.
    EXPECT_THAT(HeroController::composeSkins(*hero, look), ElementsAre("sack", "rag", "mop"));
    look.taskGroupStates.set("top", "a");
    EXPECT_THAT(HeroController::composeSkins(*hero, look), ElementsAre("sack", "blouse", "mop"));
    look.taskGroupStates.set("dress", "a");
    // The skins of a joined group match its singleGroupIds by place: bodice for top, train for
    // skirt. They replace the blouse although "top" is still set, and the hair, which is not in
    // the group, keeps its own.
    EXPECT_THAT(HeroController::composeSkins(*hero, look), ElementsAre("train", "bodice", "mop"));
}

TEST_F(HeroControllerTest, AGestureThatInterruptsAnotherPlaysToItsEnd) {
    const auto definition = makeRef<HeroDefinition>();
    definition->fromJSON(ContentFile::read("story/heroes/marnie.json"));
    const auto node = load(R"(<node with="HeroController"><skeleton/></node>)");
    HeroController& hero = *node->findInChildren<HeroController>();
    hero.init(definition, {}, {"nod"});

    // Kept without awaiting, so that the second gesture starts while this one is still playing.
    const Task<bool> first = hero.playSingleAnimation("wave");
    runFrames(5);
    EXPECT_TRUE(await(hero.playSingleAnimation("cheer")));
    // The interrupted gesture finishes too, but with false, so whoever waits for it is not left
    // hanging.
    EXPECT_FALSE(first.result());
}
