#pragma once

#include <vector>

#include "platform/scene/component.h"

class IMergeTableController;
class MergeTable;
class Widget;
struct FloorTheme;
struct TableRenderingInfo;

/// The layers of one floor.
struct FloorNode {
    /// Holds the table and the contents at rest.
    Ref<Widget> itemsZone;
    /// Holds the flying contents, above the scene's panels.
    Ref<Widget> animationZone;
    Ref<SceneObject> background;
};

/// Builds the layers of every floor, shows the current one, and slides sideways to the next.
class EachFloorRenderer : public Component {
public:
    void initFloors(IMergeTableController& controller, const MergeTable& table,
                    const TableRenderingInfo& info);
    const FloorNode& getFloorNode(int floor) const { return floorNodes_.at(floor); }

private:
    FloorNode createFloor(int floor, const FloorTheme& theme, const MergeTable& table,
                          const TableRenderingInfo& info) const;
    void changeFloor(int floor);
    /// Where a floor stands while the current one is shown.
    float restingX(int floor) const;
    void slide(int floor);
    void onDestroyed() override { floorNodes_.clear(); }

    Child<SceneObject> userInputZone_{this, "userInputZone"};
    Child<SceneObject> dragZone_{this, "dragZone"};
    Child<SceneObject> fullScreenAnchor_{this, "fullScreenAnchor"};
    std::vector<FloorNode> floorNodes_;
    int currentFloor_ = 0;
};
