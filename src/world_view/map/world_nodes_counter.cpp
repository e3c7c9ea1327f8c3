#include "app/scenes/map_scene.h"
#include "core/debug/game_test_widget.h"
#include "platform/base/lists.h"
#include "world_view/map/world_renderer.h"

#include <fmt/core.h>

namespace {

/// Shows a developer how many of the world's nodes are visible, and how many there are.
class WorldNodesCounter : public UGameTestWidget {
    std::string getName() const override { return "World nodes"; }
    bool isActive() const override { return MapScene::active() != nullptr; }

    void drawWidget() override {
        if (const MapScene* map = MapScene::active()) {
            SceneObject& world = map->worldRenderer().sceneObject();
            Label(fmt::format("{}/{}", world.findAll<SceneObject>().size(),
                              world.findAll<SceneObject>(true).size()));
        }
    }
};

} // namespace

REGISTER_GAME_TEST_WIDGET(WorldNodesCounter, 0);
