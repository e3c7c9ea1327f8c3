/*
 * Opens a named layout as a window over a scene and takes it down again. `load` waits a frame,
 * `create` builds and vets the layout, and `bind` ties it to its scene and, after the opener's
 * callback, to its overlay, card and holder. A click outside, the back key and the close button
 * lead to `hideInitiated`, which may refuse; `hide` does not ask, and both end in `finishHiding`.
 * The pending flag and the snapshot count are shared by the whole process, so a second opening is
 * dropped while one is pending.
 */
#include "app/scenes/pop_up.h"

#include "app/prizes/transaction_item.h"
#include "app/scenes/every_scene_loading.h"
#include "core/ui/device_input.h"
#include "core/util/process_wide.h"
#include "framework/time/backend_time.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/render/atlas.h"
#include "platform/ui/ui_root.h"
#include "services/bridge/anr_check.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(PopUp);

namespace {

struct OpenPopUps {
    bool isPending = false;
    int withSnapshots = 0;
};

} // namespace

bool PopUp::isOpenPending() {
    return processWide<OpenPopUps>().isPending;
}

int PopUp::PopUpsWithSnapshotsNumber() {
    return processWide<OpenPopUps>().withSnapshots;
}

Task<void> PopUp::load(OpenRequest request) {
    // The exchange tests and claims the flag in one step; the request that finds it set leaves it
    // to its owner to clear.
    if (std::exchange(processWide<OpenPopUps>().isPending, true)) {
        request.onDropped();
        co_return;
    }
    AnrCheck::setMessage(EverySceneLoading::getPopUpId(request.name));
    co_await nextFrame();
    // Cleared before the pop-up is built, so that the opener's callback may already open the next
    // one, and a failed creation does not block later openings.
    processWide<OpenPopUps>().isPending = false;

    PopUp* popUp = nullptr;
    Log::guard([&] { popUp = create(request); });
    if (popUp) {
        popUp->bind(request);
    } else {
        request.onDropped();
    }
}

PopUp* PopUp::create(const OpenRequest& request) {
    // The reference is weak: the scene may have gone during the frame that `load` waited.
    if (!request.parent) {
        Log::warning("PopUp without parent: {}", request.name);
        return nullptr;
    }
    const Ref<SceneObject> root = Layouts::loadScene(request.name);
    PopUp* popUp = root->component<PopUp>();
    if (!popUp || !request.cast(*popUp)) {
        Log::error("PopUp of wrong type created: {}", request.name);
    } else if (popUp->doNotStartOnInvalidTime() && !BackendTime::isTimeValid()) {
        Log::warning("PopUp hidden on invalid time");
    } else {
        return popUp;
    }
    // The refusals after loading meet here, so that a rejected layout does not stay on the screen.
    root->setActive(false);
    root->destroy();
    return nullptr;
}

void PopUp::configure(const Attributes& attributes) {
    attributes.read("hideOnBlackOverlayClick", hideOnBlackOverlayClick_);
}

void PopUp::bind(const OpenRequest& request) {
    // It must not stutter as it flies in, and nobody misses a picture before it has landed.
    Atlas::instance().allowLateness();
    takeNextDepth();
    openTime_ = MainLoop::time();
    parentScene_ = request.parent;
    parentScene_->registerPopUp(*this);
    countSnapshot();
    // Runs also when the pop-up goes without `hide`, as along with its scene.
    SubjectContextRef(this).registerSubscription({this, [this] { releaseListeners(); }});

    // One that fails to fill itself must still be there for the player to close.
    const std::string logPrefix = sceneObject().name() + ": ";
    Log::guard([&] { request.onOpened(*this); }, logPrefix);
    if (notifySceneWhenOpened()) {
        Log::guard([this] { parentScene_->signalOnPopUpOpened.Invoke(this); }, logPrefix);
    }
    connectFrame();
}

void PopUp::releaseListeners() {
    if (parentScene_) {
        parentScene_->unregisterPopUp(*this);
    }
    // Whoever waits for these usually holds the pop-up.
    signalOnClose.RemoveAllListeners();
    signalOnHide.RemoveAllListeners();
}

void PopUp::countSnapshot() {
    const GameScene* scene = GameScene::activeScene();
    // Judged once, at opening. The decrement is registered only after an increment, so a pop-up
    // that did not count takes nothing off.
    if (!isSnapshotsAllowed() || !scene || !scene->canBakeAllPopUps()) {
        return;
    }
    ++processWide<OpenPopUps>().withSnapshots;
    SubjectContextRef(this).registerSubscription([] { --processWide<OpenPopUps>().withSnapshots; });
}

void PopUp::connectFrame() {
    if (blackOverlay_) {
        blackOverlay_->signalOnClick.AddListener(this, [this] { onOutsideClick(); });
        // The back key stands for such a click, so it cannot get around what shields the pop-up.
        DeviceInput::Instance().onBackPressed().subscribe(this, [this] {
            if (blackOverlay_->isUppermost()) {
                onOutsideClick();
            }
        });
    }
    if (popUpBackground_) {
        popUpBackground_->signalOnClose.AddListener(this, [this] { hideInitiated(); });
        popUpBackground_->show();
    }
    // `fullyVisible_` is set nowhere else, so with no holder the base `canAcceptClicks` stays
    // false.
    if (popUpHolder_) {
        popUpHolder_->signalOnMoveInFinished.AddListener(this, [this] {
            fullyVisible_ = true;
            onPopUpFullyVisible();
        });
    }
}

void PopUp::onOutsideClick() {
    if (hideOnBlackOverlayClick_ && canAcceptClicks()) {
        hideInitiated();
    }
}

bool PopUp::canAcceptClicks() const {
    // Both must hold: a card that lands 0.8 seconds after opening still ignores clicks until more
    // than 1 second has passed.
    return fullyVisible_ && MainLoop::time() - openTime_ > IGNORE_BLACK_OVERLAY;
}

void PopUp::hideInitiated() {
    // `tryToClose` comes last, as an override may act on the wish: it is not asked during a quick
    // close that is prevented, nor once hiding has begun.
    if ((preventQuickClose() && !canAcceptClicks()) || hideStarted_ || !tryToClose()) {
        return;
    }
    // A listener that throws must not keep the window open. One that calls `hide` itself does no
    // harm, as the call below then returns at once.
    Log::guard([this] { signalOnClose.Invoke(); });
    hide();
}

void PopUp::hide() {
    if (isGone() || std::exchange(hideStarted_, true)) {
        return;
    }
    // Unregistered as the exit begins, not when it ends, so the scene need not wait for the
    // animation.
    if (parentScene_) {
        parentScene_->unregisterPopUp(*this);
    }
    if (blackOverlay_) {
        blackOverlay_->hide();
    }
    if (popUpBackground_) {
        popUpBackground_->hide();
    }
    if (popUpHolder_) {
        popUpHolder_->hide(weakly(this, [this] { finishHiding(); }));
    } else {
        finishHiding();
    }
}

void PopUp::finishHiding() {
    // Signalled before the destruction, so that listeners can still read the pop-up.
    Log::guard([this] { signalOnHide.Invoke(); });
    sceneObject().destroy();
}

Task<void> PopUp::whenHidden() {
    // The signal fires once, so this must be called before the pop-up has hidden.
    return whenCalled([this](const CallbackVoid& done) { signalOnHide.AddListener(this, done); });
}

void PopUp::resizeFrameAround(Widget& box, float height) {
    if (!popUpHolder_) {
        return;
    }
    Widget& frame = popUpHolder_->widget();
    // The room left in the frame caps the growth. With a box of 400, a wanted 700 and a frame of
    // 1600, the change is min(300, 200) = 200: the box gets 600 and the frame 1800. Both take the
    // same change, which keeps the space around the box.
    const float change = std::min(height - box.height(), MAX_FRAME_HEIGHT - frame.height());
    if (std::abs(change) < 1) {
        return;
    }
    box.setHeight(box.height() + change);
    frame.setHeight(frame.height() + change);
    frame.layOut();
}

void PopUp::fitFrameToLists(float minHeight) {
    if (!popUpHolder_) {
        return;
    }
    Widget& frame = popUpHolder_->widget();
    // Taken before the first change, as the frame's own height is overwritten below; 0 means not
    // yet taken.
    if (layoutFrameHeight_ == 0) {
        layoutFrameHeight_ = frame.height();
    }
    // How much taller the shown lists would like to be.
    std::optional<float> wanted;
    for (ScrollView* scroll : sceneObject().findAll<ScrollView>()) {
        if (!scroll->isActiveInTree() || !scroll->canMoveVertically()) {
            continue;
        }
        // Negative when the list has room to spare. A page that fills the frame asks for a whole
        // layout height more, which the clamp below cuts to exactly the layout's height.
        const float excess = fillsFrame(*scroll)
                                 ? layoutFrameHeight_
                                 : scroll->contentBounds().height() - scroll->height();
        wanted = std::max(wanted.value_or(excess), excess);
    }
    // A frame of 1586 whose list is 900 tall but holds 500 has an excess of -400 and shrinks to
    // 1186. Once the list has shrunk along, the excess is 0 and the height rests. With several
    // lists the neediest decides. `minHeight` must not exceed the layout's height, or the clamp is
    // undefined.
    const float height = std::clamp(frame.height() + wanted.value_or(layoutFrameHeight_), minHeight,
                                    layoutFrameHeight_);
    if (std::abs(height - frame.height()) >= 1) {
        frame.setHeight(height);
    }
}

void PopUp::setTitle(std::string_view title) {
    if (popUpBackground_ && popUpBackground_->popUpTitle()) {
        popUpBackground_->popUpTitle()->setText(title);
    }
}

void PopUp::applyTheme(const PopUpTheme& theme) {
    if (popUpHolder_ && theme.background) {
        popUpHolder_->setBackground(theme.background);
    }
    if (popUpHolder_ && theme.closeButton) {
        popUpHolder_->setCloseButtonBackground(theme.closeButton);
    }
    if (popUpBackground_ && popUpBackground_->popUpTitle() && theme.titleColor != Color()) {
        popUpBackground_->popUpTitle()->setColor(theme.titleColor);
    }
}

void PopUp::setCovered(bool covered) {
    if (popUpBackground_) {
        popUpBackground_->setCovered(covered);
    }
}

ITopPanelPrizeDestinations* PopUp::topPanel() const {
    // A scene that is gone casts to null as well, so callers need just one check.
    auto* prizeScene = dynamic_cast<IScenePrizeDestinations*>(parentScene());
    return prizeScene ? prizeScene->topPanelPrizeDestinations() : nullptr;
}

void NativePopUp::setCameraAvailability(bool enabled) {
    // The switch belongs to the UI root, not to this pop-up, so a call with false needs a later
    // one with true.
    UiRoot::setInputIgnored(!enabled);
}
