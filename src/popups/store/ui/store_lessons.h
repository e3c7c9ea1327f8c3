#pragma once

#include "app/scenes/scene_type.h"
#include "core/callbacks/callbacks.h"

class ChooseBundleChestsPopUp;
class GameStorePopUp;
class GGButton;
class PopUp;

/// The lessons that lead to the store or run in it: the board's lesson that goes on in the store
/// once it has come to rest, and the Fashion bundle's lesson over the store and the bundle's
/// chooser. The lessons answer it, wired by the roof, so that the store and the lessons that lead
/// to it do not include each other.
class IStoreLessons {
public:
    virtual ~IStoreLessons() = default;

    /// False unless the lesson is at that stage.
    virtual bool continueShopLesson(GameStorePopUp& store) const = 0;

    /// The bundle's lesson in the store is due on any board but the event's, while the bundle is
    /// active and its lesson has not begun.
    virtual bool isRoyalBundleDueInStore(MergeSceneType sceneType) const = 0;
    /// Starts the store's stage of it on the section's choose button.
    virtual void startRoyalBundleInStore(PopUp& store, GGButton& chooseButton,
                                         CallbackVoid onStageEnd) const = 0;
    /// The chooser's stage that the lesson has reached, if it runs.
    virtual void continueRoyalBundleInChooser(ChooseBundleChestsPopUp& chooser) const = 0;
    /// The bundle's pop-up opens by itself only after its lesson.
    virtual bool isRoyalBundleFinished() const = 0;
};
