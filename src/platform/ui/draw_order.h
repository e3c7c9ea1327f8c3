#pragma once

#include <cstdint>
#include <vector>

class Panel;
class SceneObject;
class Widget;

/// Every active widget of the stage from back to front, sorted again only after something changed.
class DrawOrder {
public:
    struct Entry {
        Widget* widget;
        /// The nearest panel around it, or null.
        Panel* panel;
    };

    /// Good until the stage next changes.
    static const std::vector<Entry>& current();

private:
    struct Item {
        int depth;
        Widget* widget;
    };

    void rebuild();
    void collect(SceneObject& object, int parentDepth, std::vector<Item>& items);
    void collectLayers(SceneObject& object, std::vector<Item>& layers);
    void append(std::vector<Item> items, Panel* panel);

    std::vector<Entry> entries_;
    uint64_t revision_ = 0;
};
