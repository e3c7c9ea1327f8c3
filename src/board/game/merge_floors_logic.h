#pragma once

#include "board/model/merge_table.h"
#include "board/model/table_areas.h"
#include "platform/base/weak.h"

class MergeGameRunner;

/// The stairs of an open board, which carry items from one floor to another.
class MergeFloorsLogic final : public Object {
public:
    explicit MergeFloorsLogic(MergeGameRunner& gameRunner);

    void onGameStart();

    int currentFloor() const;
    bool inCurrentFloor(const MergeCell& cell) const {
        return cell.coordinates.z == currentFloor();
    }
    const TableStairsInfo* getFloorStairs(int floor, FloorDirection direction) const;
    const TableStairsInfo* getThisFloorStairs(FloorDirection direction) const;
    const TableStairsInfo* getStairsInfo(Point point) const;
    const TableStairsInfo* getStairsInfo(const std::string& stairsId) const;
    bool inStairsZone(Point point) const { return getStairsInfo(point) != nullptr; }

    /// Sends the cell's content through the stairs at the drop point; tells whether it went.
    bool tryTransitionItem(MergeCell& from, Point dropPoint);
    /// Shows whether the stairs at the point would take the dragged content.
    void handleTransitionStatus(const MergeCell& from, Point point);
    void refreshStairs();

private:
    /// The free cell nearest to the other end of the stairs.
    MergeCell* findLanding(const TableStairsInfo& stairs) const;

    Weak<MergeGameRunner> gameRunner_;
    std::vector<TableStairsInfo> stairsInfos_;
};
