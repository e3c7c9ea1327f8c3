#pragma once

struct Sale;

/// A scene that shows the running sales by their buttons: the map, and the board.
class ISaleScene {
public:
    virtual ~ISaleScene() = default;

    /// Places the sale's button among the scene's sale buttons, unless it is there already.
    virtual void instantiateSaleIcon(const Sale& sale) = 0;
};
