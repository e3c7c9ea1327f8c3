/*
 * Creates, finds and drops the renderers of a board's contents, clouds and stairs, each kept in a
 * map under its id. Everything is placed through the rendering API, which also supplies the
 * geometry, the rules and the theme. Covered things are switched off, not removed: stairs are
 * checked again here whenever a cloud or a flight of stairs is added or a cloud goes, while
 * contents are checked after the initial table and whenever a caller asks for it.
 */
#include "board_scene/rendering/table_content_renderer.h"

#include "board/rules/merge_rules.h"
#include "board_scene/merge_basic_animation.h"
#include "board_scene/rendering/cell_content_renderer.h"
#include "board_scene/rendering/cloud_renderer.h"
#include "board_scene/rendering/stairs_renderer.h"
#include "platform/ui/widget.h"

namespace {

// Copies the references in the map's order, so that a caller can walk the list while renderers are
// added to the map or erased from it.
template <class T>
std::vector<Ref<T>> valuesOf(const OrderedMap<std::string, Ref<T>>& renderers) {
    std::vector<Ref<T>> values;
    for (const auto& [id, renderer] : renderers) {
        values.push_back(renderer);
    }
    return values;
}

} // namespace

TableContentRenderer::TableContentRenderer(MergeBasicAnimation& renderingApi)
    : renderingApi_(&renderingApi),
      activeCellSprite_(renderingApi.placeTemplate<Widget>("selectedCell", {})) {
    activeCellSprite_->setSize(renderingApi.tableRenderingInfo().sizeOf({1, 1}));
    // Nothing is selected at first; showActiveCell brings the marker out.
    hideActiveCell();
}

TableContentRenderer::~TableContentRenderer() = default;

void TableContentRenderer::renderInitialTable(const MergeTable& table) {
    for (const MergeCell& cell : table) {
        if (cell.content) {
            createCellContentRenderer(cell, cell.coordinates);
        }
    }
    // Comes after the loop, as it only reaches contents that already have a renderer.
    hideCoveredContents(table);
}

void TableContentRenderer::hideCoveredContents(const MergeTable& table) const {
    for (const MergeCell& cell : table) {
        if (CellContentRenderer* renderer =
                cell.content ? getContentRenderer(*cell.content) : nullptr) {
            // Sets the state both ways, so a later call shows a content again once the rules no
            // longer ignore its cell.
            renderer->sceneObject().setActive(!renderingApi_->mergeRules().isIgnoredCell(cell));
        }
    }
}

CellContentRenderer& TableContentRenderer::createCellContentRenderer(const MergeCell& cell,
                                                                     Point point) {
    const auto renderer =
        renderingApi_->placeTemplate<CellContentRenderer>("board_scene/cell_content", point);
    renderer->init(*renderingApi_, cell, point);
    // The cell must have a content, whose id is the key. The point plays no part in it, so a
    // renderer is still found after its content has moved to another cell.
    contentRenderers_[cell.content->id] = renderer;
    return *renderer;
}

CellContentRenderer*
TableContentRenderer::getContentRenderer(const MergeCellContent& content) const {
    const auto found = contentRenderers_.find(content.id);
    return found == contentRenderers_.end() ? nullptr : found->second.get();
}

Ref<CellContentRenderer>
TableContentRenderer::releaseContentRenderer(const MergeCellContent& content) {
    // The reference is taken before the erase, which drops the map's own hold on the renderer. For
    // a content that is not drawn the result is null and the erase does nothing.
    Ref<CellContentRenderer> renderer = getContentRenderer(content);
    contentRenderers_.erase(content.id);
    return renderer;
}

void TableContentRenderer::playIdleAnimations(const MergeTable& table,
                                              IdleAnimationsType type) const {
    for (const MergeCell& cell : table) {
        if (CellContentRenderer* renderer =
                cell.content ? getContentRenderer(*cell.content) : nullptr) {
            renderer->playIdleAnimation(type);
        }
    }
}

void TableContentRenderer::showActiveCell(Point point) {
    const TableRenderingInfo& info = renderingApi_->tableRenderingInfo();
    // The panel is asked for by point, so the marker is attached anew each time the selection
    // moves.
    activeCellSprite_->attachTo(renderingApi_->getPanel(ZDepth::ItemsNormal, point));
    activeCellSprite_->setPosition(info.pointToPoint(point));
    activeCellSprite_->setDepth(info.getBaseDepth(ZDepth::BelowNormal, {}));
    activeCellSprite_->setActive(true);
}

void TableContentRenderer::hideActiveCell() {
    activeCellSprite_->setActive(false);
}

CloudRenderer& TableContentRenderer::createCloudRenderer(const TableCloudInfo& cloud) {
    // This refers to the slot in the map, which is empty for a new id, so the assignment below
    // also registers the renderer. A second call with the same id returns the first renderer and
    // leaves it as it was set up.
    Ref<CloudRenderer>& renderer = cloudRenderers_[cloud.cloudId];
    if (!renderer) {
        renderer = renderingApi_->placeTemplate<CloudRenderer>("cloud", cloud.position);
        renderer->init(cloud, renderingApi_->tableRenderingInfo());
        // Has to follow the registration and init, since the check goes through the map and asks
        // each cloud for its position.
        hideCoveredStairs();
    }
    return *renderer;
}

CloudRenderer* TableContentRenderer::getCloudRenderer(const TableCloudInfo& cloud) const {
    // An unknown cloud gives null, and looking it up adds no empty slot to the map.
    return cloudRenderers_.valueOr(cloud.cloudId).get();
}

std::vector<Ref<CloudRenderer>> TableContentRenderer::getCloudRenderers() const {
    return valuesOf(cloudRenderers_);
}

void TableContentRenderer::destroyCloudRenderer(const TableCloudInfo& cloud) {
    if (CloudRenderer* renderer = getCloudRenderer(cloud)) {
        renderer->runDestroyAnimation();
        // The cloud leaves the map before the stairs are checked, or it would still count as
        // covering them. Stairs under no other cloud come back here.
        cloudRenderers_.erase(cloud.cloudId);
        hideCoveredStairs();
    }
}

StairsRenderer& TableContentRenderer::createStairsRenderer(const TableStairsInfo& stairs) {
    Ref<StairsRenderer>& renderer = stairsRenderers_[stairs.stairsId()];
    if (!renderer) {
        renderer = renderingApi_->placeTemplate<StairsRenderer>("stairs", stairs.position);
        renderer->init(stairs, renderingApi_->tableRenderingInfo(), renderingApi_->globalTheme());
        // Clouds make the same check when they are created, so stairs and clouds may come in
        // either order.
        hideCoveredStairs();
    }
    return *renderer;
}

// Their corners would show between the puffs.
void TableContentRenderer::hideCoveredStairs() const {
    for (const auto& [stairsId, stairs] : stairsRenderers_) {
        bool isCovered = false;
        for (const auto& [cloudId, cloud] : cloudRenderers_) {
            // One cloud on any square of the stairs hides the whole flight: with two clouds over
            // it, removing one changes nothing, and removing the second shows it. Without clouds
            // all stairs are active.
            isCovered |= stairs->stairsInfo().contains(cloud->cloudInfo().position);
        }
        stairs->sceneObject().setActive(!isCovered);
    }
}

StairsRenderer* TableContentRenderer::getStairsRenderer(const TableStairsInfo& stairs) const {
    return stairsRenderers_.valueOr(stairs.stairsId()).get();
}

std::vector<Ref<StairsRenderer>> TableContentRenderer::getStairsRenderers() const {
    return valuesOf(stairsRenderers_);
}
