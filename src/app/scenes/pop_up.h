#pragma once

#include "app/scenes/black_overlay.h"
#include "app/scenes/game_scene.h"
#include "app/scenes/pop_up_frame.h"
#include "platform/base/weak.h"
#include "platform/ui/scroll_view.h"

class ITopPanelPrizeDestinations;

/// A seasonal dress for the frame of a pop-up. What is empty or white stays as it is.
struct PopUpTheme {
    Ref<Sprite> background;
    Ref<Sprite> closeButton;
    Color titleColor;
};

/// A window over a scene, whose routes it blocks while it is open (docs/pop_ups.md).
///
/// Its hooks run in this order: `onCreated`, the opener's callback, `onFirstFrame`,
/// `onPopUpFullyVisible`. None of them has a base version to call, except `configure`.
class PopUp : public ISceneLayer {
public:
    /// Seconds after opening in which it accepts no clicks.
    static constexpr float IGNORE_BLACK_OVERLAY = 1.0f;
    /// The tallest that a frame may grow (docs/pop_ups.md).
    static constexpr float MAX_FRAME_HEIGHT = 1800;

    /// Opens the layout of that name in the next frame, and hands its `T` to `onOpened`.
    ///
    /// Exactly one of the callbacks runs. `onDropped` does when another pop-up is just being
    /// opened, when the scene has closed meanwhile, or when it refuses to start on invalid time.
    template <class T>
    static void openPopUp(GameScene& parent, std::string name,
                          std::type_identity_t<Callback<void(T&)>> onOpened,
                          CallbackVoid onDropped = {}) {
        load({&parent, std::move(name), &SceneObject::castTo<T>,
              [onOpened](PopUp& popUp) { onOpened(static_cast<T&>(popUp)); },
              std::move(onDropped)});
    }
    /// The same in the active scene; with none, it is dropped.
    template <class T>
    static void openInActiveScene(std::string name,
                                  std::type_identity_t<Callback<void(T&)>> onOpened,
                                  CallbackVoid onDropped = {}) {
        if (GameScene* scene = GameScene::activeScene()) {
            openPopUp<T>(*scene, std::move(name), std::move(onOpened), std::move(onDropped));
        } else if (onDropped) {
            onDropped();
        }
    }
    /// The same for a coroutine: the pop-up, or an empty reference when it was dropped.
    template <class T>
    static Task<Ref<T>> open(GameScene& parent, std::string name) {
        return whenCalled<Ref<T>>([&](const auto& answer) {
            openPopUp<T>(
                parent, std::move(name), [answer](T& popUp) { answer(Ref<T>(&popUp)); },
                [answer] { answer(Ref<T>()); });
        });
    }
    static bool isOpenPending();
    /// How many open pop-ups allow the world under them to be a still picture.
    static int PopUpsWithSnapshotsNumber();

    /// Closes it without asking. Only the first call counts.
    void hide();
    /// The player's wish to close it, which it may refuse.
    void hideInitiated();
    bool hideStarted() const { return hideStarted_; }
    /// Ends with `signalOnHide`; never, if the pop-up is destroyed along with its scene.
    Task<void> whenHidden();

    /// The player closed it; comes before it hides.
    SignalVoid signalOnClose;
    /// It has hidden, for whatever reason, and is about to be destroyed.
    SignalVoid signalOnHide;

    /// Makes `box` of the frame `height` tall and the frame taller or shorter by as much, so that
    /// the card holds what it shows and no more; what is pinned to the frame's top and bottom
    /// stays so. The frame grows no taller than `MAX_FRAME_HEIGHT`.
    void resizeFrameAround(Widget& box, float height);
    void setTitle(std::string_view title);
    void applyTheme(const PopUpTheme& theme);
    void setHideOnBlackOverlayClick(bool hides) { hideOnBlackOverlayClick_ = hides; }
    /// Another pop-up of its scene has opened over it, or the last such has begun to hide.
    void setCovered(bool covered);

    /// Null once that scene is gone.
    GameScene* parentScene() const { return parentScene_.get(); }
    /// The counters of the parent scene, or null.
    ITopPanelPrizeDestinations* topPanel() const;
    // Each of these is null where the layout has none.
    PopUpHolder* popUpHolder() const { return popUpHolder_.get(); }
    PopUpBackground* popUpBackground() const { return popUpBackground_.get(); }
    BlackOverlay* blackOverlay() const { return blackOverlay_.get(); }

    bool fullyVisible() const { return fullyVisible_; }
    virtual bool canAcceptClicks() const;
    /// True keeps the scene's currency bar above it.
    virtual bool needsTopPanel() const { return false; }
    virtual bool isSnapshotsAllowed() const { return true; }

protected:
    void configure(const Attributes& attributes) override;
    virtual void onPopUpFullyVisible() {}
    /// False refuses the player's wish to close it.
    virtual bool tryToClose() { return true; }
    /// Fits the frame, between `minHeight` and its height in the layout, to its shown vertical
    /// lists, so that each shows all it holds where there is room. A page without a list, or one
    /// whose list `fillsFrame`, takes the layout's height. Called each frame, it follows the lists.
    void fitFrameToLists(float minHeight);
    /// The page of this list needs the whole frame, as one that shows a notice in its place does.
    virtual bool fillsFrame(ScrollView& /*list*/) { return false; }
    /// True refuses that wish until it accepts clicks.
    virtual bool preventQuickClose() const { return false; }
    virtual bool notifySceneWhenOpened() const { return true; }
    virtual bool doNotStartOnInvalidTime() const { return false; }

private:
    struct OpenRequest {
        Weak<GameScene> parent;
        std::string name;
        SceneObject::Cast cast;
        Callback<void(PopUp&)> onOpened;
        CallbackVoid onDropped;
    };

    static Task<void> load(OpenRequest request);
    static PopUp* create(const OpenRequest& request);
    void bind(const OpenRequest& request);
    void releaseListeners();
    void countSnapshot();
    void connectFrame();
    void onOutsideClick();
    void finishHiding();

    OptionalChild<PopUpHolder> popUpHolder_{this};
    OptionalChild<PopUpBackground> popUpBackground_{this};
    OptionalChild<BlackOverlay> blackOverlay_{this};
    Weak<GameScene> parentScene_;
    double openTime_ = 0;
    bool hideOnBlackOverlayClick_ = true;
    bool fullyVisible_ = false;
    bool hideStarted_ = false;
    /// The frame's height in the layout, once `fitFrameToLists` has run.
    float layoutFrameHeight_ = 0;
};

/// A pop-up that makes way for a view of the system's own.
class NativePopUp : public PopUp {
protected:
    /// Makes all the game's widgets deaf meanwhile.
    void setCameraAvailability(bool enabled);
};
