#pragma once

class GameScene;

/// The running sales, played on a scene once nothing else holds its routes back, as after a
/// pop-up of any feature has closed. The sales answer it, wired by the roof, so that the screens
/// that close such pop-ups include nothing of theirs.
class IPlannedSales {
public:
    virtual ~IPlannedSales() = default;

    virtual void planOnScene(GameScene& scene) const = 0;
};
