#pragma once

#include "app/routes/route.h"
#include "app/scenes/pop_up.h"
#include "catalog/merge_item.h"

class CandyButton;
class PrizeViewersHolder;

/// Shows up to three items that the player is about to get.
class MissingItemPopUp : public PopUp {
public:
    MissingItemPopUp();
    ~MissingItemPopUp() override;

    /// Empty if the request was dropped.
    static Task<Ref<MissingItemPopUp>> createPopUp(Ref<GameScene> parent, MergeItems items);

private:
    Task<void> claim();

    Child<CandyButton> claimButton_{this, "claimButton"};
    Child<PrizeViewersHolder> prizeHolder_{this};
    bool isClaimed_ = false;
};

/// Gives the items that the backend has granted, or else those without which the player is stuck.
namespace MissingItemRoute {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
/// Gives them however the pop-up is closed.
Task<void> startRoute(MergeItems items, bool freePendingItems, CallbackVoid callback);

} // namespace MissingItemRoute
