/*
 * Sizes a pop-up's card, brings it in and takes it out, and plays its sounds. The holder takes its
 * standard size while it is configured, scales to the window on its first frame, and then slides
 * or fades in, announcing the end by `signalOnMoveInFinished`. Its `hide` cuts a running entrance
 * short and calls back once the exit is over. The background passes clicks on the close button on
 * as a signal and leaves the closing to its listener.
 */
#include "app/scenes/pop_up_frame.h"

#include "core/sound/sound_manager.h"
#include "core/tween/tween_manager.h"
#include "platform/ui/ui_root.h"

#include <algorithm>

REGISTER_COMPONENT(PopUpBackground);
REGISTER_COMPONENT(PopUpHolder);

namespace {

constexpr float MOVE_IN_SECONDS = 0.8f;
constexpr float FADE_IN_SECONDS = 0.4f;
constexpr float HIDE_SECONDS = 0.2f;
/// How far the close button and the shadow reach beyond a frame's sides, both together.
constexpr float FRAME_OVERHANG = 30;

struct PopUpStyleSheet {
    PopUpSize size;
    Vec2 backgroundSize;
    Vec2 backgroundPosition;
};

// `Custom` and `BlackPopUp` have no entry, so `updateSize` leaves them the size and place of their
// layout.
constexpr PopUpStyleSheet STYLES[] = {
    {PopUpSize::Small, {858, 1010}, {0, 0}},
    {PopUpSize::Big, {1046, 1586}, {0, 17}},
    {PopUpSize::BigSquare, {1146, 1010}, {0, 0}},
    {PopUpSize::SmallRectangle, {717, 447}, {0, 0}},
    {PopUpSize::MiddleRectangle, {1004, 626}, {0, 0}},
};

} // namespace

void PopUpBackground::configure(const Attributes& attributes) {
    attributes.read("soundOnOpen", soundOnOpen_);
    attributes.read("soundOnClose", soundOnClose_);
}

void PopUpBackground::onCreated() {
    if (closeButton_) {
        // The signal itself is the listener, so a click is forwarded to whoever listens to
        // `signalOnClose`.
        closeButton_->signalOnClick().AddListener(this, signalOnClose);
    }
}

void PopUpBackground::show() {
    SoundManager::playEffect(soundOnOpen_);
}

void PopUpBackground::hide() {
    SoundManager::playEffect(soundOnClose_);
}

void PopUpBackground::hideCloseButton() {
    // Remembered, so that `setCovered(false)` does not bring the button back.
    closeButtonHidden_ = true;
    if (closeButton_) {
        closeButton_->sceneObject().setActive(false);
    }
}

void PopUpBackground::setCovered(bool covered) {
    if (ribbon_) {
        ribbon_->setActive(!covered);
    }
    if (closeButton_ && !closeButtonHidden_) {
        closeButton_->sceneObject().setActive(!covered);
    }
}

void PopUpHolder::configure(const Attributes& attributes) {
    attributes.read("popUpSize", popUpSize_);
    attributes.read("forceFadeIn", forceFadeIn_);
    attributes.read("moveBottomToTop", moveBottomToTop_);
    updateSize();
}

void PopUpHolder::updateSize() {
    Widget* frame = sceneObject().asWidget();
    for (const PopUpStyleSheet& style : STYLES) {
        if (frame && style.size == popUpSize_) {
            frame->setSize(style.backgroundSize);
            frame->setPosition(style.backgroundPosition);
        }
    }
}

void PopUpHolder::setBackground(const Ref<Sprite>& sprite) {
    if (background_) {
        background_->sprite().setSprite(sprite);
    }
}

void PopUpHolder::setCloseButtonBackground(const Ref<Sprite>& sprite) {
    if (background_ && background_->closeButton()) {
        background_->closeButton()->setBackgroundSprite(sprite);
    }
}

void PopUpHolder::onFirstFrame() {
    const bool isBlack = popUpSize_ == PopUpSize::BlackPopUp;
    if (!isBlack) {
        // Shrinks a card too wide for the window and never enlarges one: a width of 1046 needs
        // 1076, so a window of 1000 scales it to about 0.93.
        widget_->setScale(std::min(1.0f, UiRoot::size().x / (widget_->width() + FRAME_OVERHANG)));
    }
    // If `hide` came before the first frame, an entrance now would fight the exit.
    if (!hideStarted_) {
        startRoutine(isBlack || forceFadeIn_ ? fadeIn() : moveIn());
    }
}

Routine PopUpHolder::moveIn() {
    // The order matters: the layout settles the resting place while the anchors still hold, and
    // they are detached before the slide, which they could otherwise disturb.
    widget_->layOut();
    widget_->detachAnchors();
    const Vec2 restingPlace = widget_->position();
    // A software renderer would draw each of the card's layers anew in every frame of its slide.
    UiRoot::drawAsPicture(*widget_);
    // Not a coroutine itself, so this runs at once and the card is out of sight while `appear`
    // waits its frames. The transparency in `fadeIn` works the same way.
    widget_->setPosition(offScreenPosition(-1));
    return appear(UTweenAction::MoveTo(MOVE_IN_SECONDS, restingPlace).eased(Easing::EaseOutBack));
}

Routine PopUpHolder::fadeIn() {
    widget_->setAlpha(0);
    return appear(UTweenAction::FadeToWidget(FADE_IN_SECONDS, 1));
}

Routine PopUpHolder::appear(UTweenAction entrance) {
    // The first frames of a new pop-up are long ones, which would make the animation jump.
    co_yield NextFrame{};
    co_yield NextFrame{};
    UTweenManager::of(*this).runAction(widget_, entrance.then(UTweenAction::CallFunc(
                                                    [this] { signalOnMoveInFinished.Invoke(); })));
}

void PopUpHolder::hide(CallbackVoid callback) {
    if (std::exchange(hideStarted_, true)) {
        return;
    }
    // Stops an `appear` that is still waiting, which would otherwise start the entrance after the
    // exit.
    stopRoutines();
    const UTweenAction exit = popUpSize_ == PopUpSize::BlackPopUp
                                  ? UTweenAction::FadeToWidget(HIDE_SECONDS, 0)
                                  : UTweenAction::MoveTo(HIDE_SECONDS, offScreenPosition(1));
    UTweenManager& tween = UTweenManager::of(*this);
    // Replaces an entrance under way, so the card leaves from wherever it is.
    tween.replaceActions(widget_, exit.then(UTweenAction::CallFunc(std::move(callback))));
}

// Two of its own sizes away, and on a wide window beyond the window's edge, so that it neither
// flies in from nor comes to rest in sight.
Vec2 PopUpHolder::offScreenPosition(float direction) const {
    const Vec2 size = widget_->size();
    // Half the window plus half the card puts it just past the edge, measured from the centre. A
    // card 717 wide in a window of 1080 gives 928.5, so twice its width, 1434, wins; in a window
    // of 2400 the edge wins with 1588.5.
    const Vec2 beyondEdge = (UiRoot::size() + size) / 2 + Vec2{FRAME_OVERHANG, FRAME_OVERHANG};
    const Vec2 away =
        Vec2{std::max(size.x * 2, beyondEdge.x), std::max(size.y * 2, beyondEdge.y)} * direction;
    const Vec2 position = widget_->position();
    // Only the axis of travel changes. Entering with -1 and leaving with 1, the card crosses the
    // screen in one direction.
    return moveBottomToTop_ ? Vec2{position.x, away.y} : Vec2{away.x, position.y};
}
