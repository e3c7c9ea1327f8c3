/*
 * Gives each floor of a board its own item zone, animation zone and background, and keeps them in
 * floorNodes_ by floor number. Floors below the current one wait to the left and floors above it
 * to the right, hidden. When the controller's current floor changes, changeFloor shows the new
 * floor, and slide moves the old and the new one to the places that restingX derives from
 * currentFloor_. That field therefore has to be updated before any position is worked out.
 */
#include "board_scene/rendering/each_floor_renderer.h"

#include "app/backgrounds/combined_centered_background.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/ui/merge_scene_theme.h"
#include "board_scene/rendering/table_renderer.h"
#include "board_scene/rendering/table_rendering_info.h"
#include "core/tween/tween_manager.h"
#include "platform/base/lists.h"
#include "platform/render/sprite.h"

REGISTER_COMPONENT(EachFloorRenderer);

namespace {

constexpr float MOVE_DURATION = 0.45f;
/// In widths of the board.
constexpr float MOVE_WIDTH = 1.5f;

void setShown(const FloorNode& node, bool isShown) {
    node.itemsZone->setActive(isShown);
    node.animationZone->setActive(isShown);
    node.background->setActive(isShown);
}

Ref<Widget> addZone(SceneObject& parent, std::string name, Vec2 size) {
    Ref<Widget> zone = parent.addChild<Widget>(std::move(name));
    // With the pivot in the corner, the zone's position is that of its lower-left corner.
    zone->setPivot(Pivot::BottomLeft);
    zone->setSize(size);
    return zone;
}

} // namespace

void EachFloorRenderer::initFloors(IMergeTableController& controller, const MergeTable& table,
                                   const TableRenderingInfo& info) {
    const std::vector<FloorTheme>& themes = controller.sceneTheme().floorThemes;
    // Read before the loop, since restingX and the visibility of each floor depend on it.
    currentFloor_ = controller.currentFloor().value();
    for (int floor = 0; floor < table.floors(); ++floor) {
        // Floors beyond the list of themes take the first: with two themes, floor 2 uses theme 0.
        // An empty list makes at() throw.
        const FloorTheme& theme = themes.at(floor < Lists::count(themes) ? floor : 0);
        // The node has to be in the list before restingX is called, because that looks up the
        // width of the same floor's zone.
        const FloorNode& node = floorNodes_.emplace_back(createFloor(floor, theme, table, info));
        node.itemsZone->setX(restingX(floor));
        node.animationZone->setX(restingX(floor));
        // Hidden backgrounds start transparent, so the first change to them fades in from 0.
        node.background->setAlpha(floor == currentFloor_ ? 1 : 0);
        setShown(node, floor == currentFloor_);
    }
    controller.currentFloor().subscribe(
        this, [this](int floor) { changeFloor(floor); }, SKIP_INITIAL);
}

FloorNode EachFloorRenderer::createFloor(int floor, const FloorTheme& theme,
                                         const MergeTable& table,
                                         const TableRenderingInfo& info) const {
    const std::string number = std::to_string(floor);
    const FloorNode node{addZone(*userInputZone_, "Floor_" + number, info.contentSize()),
                         addZone(*dragZone_, "AnimationZoneFloor_" + number, info.contentSize()),
                         instantiate("centeredBackground", *fullScreenAnchor_)};
    node.background->setName("BackgroundFloor_" + number);
    node.background->component<CombinedCenteredBackground>()->setBackground(
        Sprite::get(theme.levelBackground), CombinedCenteredBackground::Style::Normal,
        theme.levelSurroundings.empty() ? nullptr : Sprite::get(theme.levelSurroundings));

    const Ref<QuadWidget> surface = node.itemsZone->addChild<QuadWidget>("TableRenderer");
    surface->setSprite(Sprite::get(theme.tableBackground));
    surface->setQuads(TableRenderer::createNormalTable(
        table.getSize(), info.cellSize, [&](Point point) { return table.isInTable(point); }));
    return node;
}

float EachFloorRenderer::restingX(int floor) const {
    // On a board 700 wide with floor 1 current, floor 0 rests at -1050, floor 1 at 0 and floor 2
    // at 1050.
    const float side = floor < currentFloor_ ? -1 : floor > currentFloor_ ? 1 : 0;
    return side * MOVE_WIDTH * getFloorNode(floor).itemsZone->width();
}

void EachFloorRenderer::changeFloor(int floor) {
    // Exchanged first, so both slides see the new floor as current. Going from 0 to 1 sends floor
    // 0 to the left and brings floor 1 in from the right.
    const int previous = std::exchange(currentFloor_, floor);
    // The new floor must be visible from the start of the slide; the old one stays visible until
    // its slide has ended.
    setShown(getFloorNode(floor), true);
    slide(previous);
    slide(floor);
}

void EachFloorRenderer::slide(int floor) {
    const FloorNode& node = getFloorNode(floor);
    const bool isCurrent = floor == currentFloor_;
    const UTweenAction move = UTweenAction::MoveTo(MOVE_DURATION, restingX(floor), 0);
    const UTweenAction fade = UTweenAction::FadeToWidget(MOVE_DURATION, isCurrent ? 1 : 0);
    // Runs after the fade, which lasts as long as the moves, so the old floor is hidden only once
    // it has slid out.
    const UTweenAction settle = UTweenAction::CallFunc(
        [this, floor, isCurrent] { setShown(getFloorNode(floor), isCurrent); });

    UTweenManager& tween = UTweenManager::of(*this);
    tween.replaceActions(*node.itemsZone, move);
    tween.replaceActions(*node.animationZone, move);
    // The settling step hangs on the background's fade alone, since one run per slide is enough.
    // Replacing matters on a quick return: going from 0 to 1 and back drops the pending step that
    // would have hidden floor 0.
    tween.replaceActions(*node.background, fade.then(settle));
}
