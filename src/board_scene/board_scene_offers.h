#pragma once

#include "app/routes/route.h"

#include <vector>

class GameScene;
class MergeGameRunner;
class SceneObject;

/// What the sales and the timed features bring to a board's scene: the routes that run as it
/// opens, the sales that start from what is played on its board, and the season pass's button.
/// The roof answers it, so that the board's scene names none of them.
class IBoardSceneOffers {
public:
    virtual ~IBoardSceneOffers() = default;

    /// In the order in which they run as the scene opens.
    virtual std::vector<Route> openingRoutes() const = 0;
    /// Once the board's game runs.
    virtual void registerSales(GameScene& scene, MergeGameRunner& runner) const = 0;
    /// Into the place that the scene's layout gives it.
    virtual void spawnSeasonButton(SceneObject& scene) const = 0;
};
