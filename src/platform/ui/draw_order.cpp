/*
 * Flattens the tree of active widgets into one list, in which a panel's content directly follows
 * the panel. `rebuild` gathers the top level, and `append` sorts it by depth and does the same for
 * the content of each panel it meets. Layers are lifted out of wherever they sit and sorted with
 * the top level.
 */
#include "platform/ui/draw_order.h"

#include "platform/base/lists.h"
#include "platform/scene/stage.h"
#include "platform/ui/panel.h"

namespace {

Panel* asLayer(SceneObject& object) {
    Widget* widget = object.asWidget();
    Panel* panel = widget ? widget->asPanel() : nullptr;
    return panel && panel->isLayer() ? panel : nullptr;
}

} // namespace

const std::vector<DrawOrder::Entry>& DrawOrder::current() {
    static DrawOrder order;
    if (order.revision_ != Stage::orderRevision()) {
        order.rebuild();
    }
    return order.entries_;
}

void DrawOrder::rebuild() {
    revision_ = Stage::orderRevision();
    entries_.clear();
    // The stage acts as one panel whose items are the layers, and whatever lies outside them all.
    std::vector<Item> items;
    for (const Ref<SceneObject>& root : Stage::roots()) {
        collect(*root, 0, items);
        collectLayers(*root, items);
    }
    append(std::move(items), nullptr);
}

void DrawOrder::collect(SceneObject& object, int parentDepth, std::vector<Item>& items) {
    // Leaves out the whole subtree; `collectLayers` picks up the layers, so none is listed twice.
    if (!object.isActive() || asLayer(object)) {
        return;
    }
    int depth = parentDepth;
    if (Widget* widget = object.asWidget()) {
        // A relative depth of 2 under a parent at 10 gives 12; an absolute one stays 2. Objects
        // that are not widgets pass the parent's depth on.
        depth = widget->depth_ + (widget->depthIsRelative_ ? parentDepth : 0);
        items.push_back({depth, widget});
        // `append` collects the panel's children itself, with depths starting again from 0.
        if (widget->asPanel()) {
            return;
        }
    }
    for (const Ref<SceneObject>& child : object.children()) {
        collect(*child, depth, items);
    }
}

void DrawOrder::collectLayers(SceneObject& object, std::vector<Item>& layers) {
    if (!object.isActive()) {
        return;
    }
    if (Panel* layer = asLayer(object)) {
        layers.push_back({layer->depth(), layer});
    }
    for (const Ref<SceneObject>& child : object.children()) {
        collectLayers(*child, layers);
    }
}

void DrawOrder::append(std::vector<Item> items, Panel* panel) {
    Lists::sortBy(items, [](const Item& item) { return item.depth; });
    for (const Item& item : items) {
        Panel* inner = item.widget->asPanel();
        // A layer arrives here with a null `panel`, so each panel is asked for the one around it.
        entries_.push_back({item.widget, inner ? inner->panel() : panel});
        if (inner) {
            std::vector<Item> content;
            for (const Ref<SceneObject>& child : inner->children()) {
                collect(*child, 0, content);
            }
            append(std::move(content), inner);
        }
    }
}
