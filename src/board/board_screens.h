#pragma once

#include "analytics/analytics_types.h"
#include "app/scenes/in_game_event_info.h"
#include "platform/base/object.h"

class IMergeConsumablesActionsFactory;
class IMergeTableController;
class ITaskController;
class Sprite;
struct MergeItem;
struct MergeSceneTheme;

/// What the board's rules ask of the screens, which they may not include since a board runs with
/// no renderer: its scene, its look, the pictures of its items and the routes that a move starts.
/// The board scene provides it.
class IBoardScreens {
public:
    virtual ~IBoardScreens() = default;

    virtual void openMergeLevelScene(Ref<IMergeTableController> board,
                                     Ref<ITaskController> tasks) = 0;
    virtual const MergeSceneTheme& mainSceneTheme() const = 0;
    virtual const MergeSceneTheme& travelWorldZovorozevTheme() const = 0;
    /// What collects the consumables of the boards, and flies them to their counters.
    virtual Ref<IMergeConsumablesActionsFactory> consumablesActionsFactory() const = 0;
    virtual Ref<Sprite> getSpriteForItem(const MergeItem& item) const = 0;

    /// A generator was tapped, and its energy could not be paid.
    virtual void showNotEnoughEnergy(const CurrentEvent& currentEvent) = 0;
    /// Does not wait for the interstitial to end.
    virtual void showInterstitial(VideoAdReferrer placement, const CurrentEvent& currentEvent) = 0;
    /// An item that a delivery asks for was tapped.
    virtual void openTrainDeliveries() = 0;
    /// An item's info button was tapped, wherever the item is shown.
    virtual void openItemInfo(const MergeItem& item) = 0;
};
