#pragma once

#include <unordered_map>
#include <vector>

#include "board/game/board_presentation.h"
#include "platform/base/ordered.h"
#include "platform/base/weak.h"

class CellContentRenderer;
class CloudRenderer;
class MergeBasicAnimation;
class StairsRenderer;
class Widget;

/// Keeps the renderers of an open board: one for each content, cloud and flight of stairs, and the
/// marker of the selected cell.
class TableContentRenderer final : public Object {
public:
    explicit TableContentRenderer(MergeBasicAnimation& renderingApi);
    ~TableContentRenderer() override;

    void renderInitialTable(const MergeTable& table);
    /// It stands at the point, which need not be the cell's.
    CellContentRenderer& createCellContentRenderer(const MergeCell& cell, Point point);
    /// Null for a content that is not drawn.
    CellContentRenderer* getContentRenderer(const MergeCellContent& content) const;
    /// Forgets it, and leaves it to the caller to destroy.
    Ref<CellContentRenderer> releaseContentRenderer(const MergeCellContent& content);
    void playIdleAnimations(const MergeTable& table, IdleAnimationsType type) const;
    /// Contents under a cloud are not drawn at all.
    void hideCoveredContents(const MergeTable& table) const;

    void showActiveCell(Point point);
    void hideActiveCell();

    CloudRenderer& createCloudRenderer(const TableCloudInfo& cloud);
    CloudRenderer* getCloudRenderer(const TableCloudInfo& cloud) const;
    std::vector<Ref<CloudRenderer>> getCloudRenderers() const;
    void destroyCloudRenderer(const TableCloudInfo& cloud);

    StairsRenderer& createStairsRenderer(const TableStairsInfo& stairs);
    StairsRenderer* getStairsRenderer(const TableStairsInfo& stairs) const;
    std::vector<Ref<StairsRenderer>> getStairsRenderers() const;

private:
    void hideCoveredStairs() const;

    Weak<MergeBasicAnimation> renderingApi_;
    Ref<Widget> activeCellSprite_;
    /// By the content's id.
    std::unordered_map<int, Ref<CellContentRenderer>> contentRenderers_;
    OrderedMap<std::string, Ref<CloudRenderer>> cloudRenderers_;
    OrderedMap<std::string, Ref<StairsRenderer>> stairsRenderers_;
};
