/*
 * Animates a prize between a point on the screen and its counter. Each flight is a task of its own
 * that first claims the counter with two locks, then launches pieces at intervals and books a
 * share of the amount as each one lands. Whatever interrupts it, the shares add up to the full
 * amount and the caller's callbacks still follow. In reverse the pieces leave the counter and the
 * shares are subtracted.
 */
#include "app/prizes/scene_fly_animation_viewer.h"

#include "app/loading/load_game.h"
#include "app/prizes/transaction_item.h"
#include "app/scenes/game_scene.h"
#include "core/tween/tween_manager.h"
#include "framework/ui/prize_contract.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"

#include <algorithm>

REGISTER_COMPONENT(SceneFlyAnimationViewer);

namespace {

constexpr int PIECES = 5;
constexpr float PAUSE_BETWEEN_PIECES = 0.07f;
/// In units a second.
constexpr float FLY_SPEED = 1600;
constexpr float PAUSE_AFTER_LANDING = 0.1f;

/// One flight.
class FlyTask : public Object {
public:
    FlyTask(Panel& panel, Ref<ITransactionItem> item, SceneAnimationViewerParams args, bool reverse)
        : panel_(&panel), item_(std::move(item)), args_(std::move(args)), reverse_(reverse) {}

    /// Completes `landed` just before it calls the caller's own callback.
    Task<void> run(Ref<IScenePrizeDestinations> scene, Completion<> landed) {
        // The counter shows a new balance a frame late, and prepare() subtracts from what is
        // displayed, so the flight waits a frame as well.
        co_await nextFrame();
        // With nothing to fly, the task still completes and the final callback is still made.
        if (item_->amount() > 0) {
            prepare(*scene);
            co_await flyPieces();
            co_await delaySeconds(PAUSE_AFTER_LANDING);
            // Puts the destination back in its place and lets the counter refresh, before the
            // caller hears of the end.
            locks_.unsubscribeAll();
        }
        // A flight outlives its scene, and whoever waits for it goes on to use the player.
        co_await waitUntil([] { return !LoadGame::isReloading(); });
        landed();
        args_.onAnimationFinished();
    }

private:
    void prepare(IScenePrizeDestinations& scene) {
        const bool isTime = item_->amountType() == AmountType::Time;
        remainingAmount_ = item_->amount();
        // An amount of 3 flies as 3 pieces, 12 as 5, and a duration as a single one. This is set
        // before the early returns below, since flyPieces() needs it to book the shares even
        // without a target.
        pieces_ = isTime ? 1 : static_cast<int>(std::min<int64_t>(remainingAmount_, PIECES));
        if (!panel_ || !Ref(&scene).isAlive()) {
            return;
        }
        const Ref<IPrizeDestination> destination =
            args_.customDestination ? args_.customDestination : item_->getDestination(scene);
        if (!destination.isAlive()) {
            return;
        }
        // A duration is not what any counter counts.
        counter_ = isTime ? nullptr : destination.as<IAutoUpdateWidget>();
        if (counter_) {
            // Has to be read before the next line switches the mode on. A counter at 112 after a
            // grant of 12 goes back to 100 and is counted up again. One already held by another
            // flight has not taken up the new balance, so nothing is subtracted.
            const bool showsNewBalance = !counter_->isAnimationMode() && !reverse_;
            counter_->enableAnimationMode(locks_);
            if (showsNewBalance) {
                counter_->subtractCount(static_cast<int>(remainingAmount_));
            }
        }
        // This gives no lock if another flight has lifted the destination already; the pieces fly
        // there all the same.
        destination->requestDestination(locks_);
        target_ = &destination->destination();
        panel_->setDepth(GameScene::TopMostDepth());
    }

    Task<void> flyPieces() {
        const double start = MainLoop::time();
        int launched = 0;
        while (landedPieces_ < pieces_ && target_ && panel_) {
            // One launch a frame at most, the first after 0.07 seconds and the fifth after 0.35 at
            // the earliest.
            if (launched < pieces_ &&
                MainLoop::hasReached(start + (launched + 1) * PAUSE_BETWEEN_PIECES)) {
                ++launched;
                launchPiece();
            }
            co_await nextFrame();
        }
        // With nowhere left to fly to, the rest lands at once.
        for (const Weak<Widget>& piece : std::exchange(flyingPieces_, {})) {
            if (piece) {
                piece->destroy();
            }
        }
        while (landedPieces_ < pieces_) {
            land();
        }
    }

    void launchPiece() {
        Ref<IPrizeFlyingPiece> piece;
        Log::guard([&] { piece = item_->getFlyingPiece(*panel_); });
        // A piece that cannot be had counts as landed, or the loop in flyPieces() would wait for
        // it forever.
        if (!piece) {
            land();
            return;
        }
        Widget& widget = piece->widget();
        const Vec2 origin = panel_->toLocal(args_.originPosition);
        // Read at each launch, so later pieces follow a target that has moved.
        const Vec2 target = panel_->toLocal(target_->worldPosition());
        const Vec2 start = reverse_ ? target : origin;
        const Vec2 end = reverse_ ? origin : target;
        // Level at the origin and upright at the target.
        const Vec2 control{target.x, origin.y};
        // The curve's point at its middle, t = 0.5. From (0, 0) to (400, 300) the control point is
        // (400, 0) and this gives (300, 75).
        const Vec2 halfWay = (start + control * 2 + end) / 4;
        // Measured along the straight line: a distance of 800 takes half a second.
        const float duration = distance(start, end) / FLY_SPEED;

        widget.setPosition(start);
        widget.setScale(args_.startScale);
        if (args_.size) {
            piece->setSize(*args_.size);
        }
        flyingPieces_.emplace_back(&widget);

        const auto arrive = weakly(this, [this, piece] {
            land();
            piece->onAnimationFinished();
        });
        UTweenManager& tween = UTweenManager::of(*panel_);
        tween.runAction(widget,
                        UTweenAction::ScaleTo(duration, args_.endScale).eased(Easing::EaseIn));
        // The share is booked on arrival, before the widget is removed.
        tween.runAction(widget, UTweenAction::MoveToBezier(duration, halfWay, end)
                                    .then(UTweenAction::CallFunc(arrive))
                                    .then(UTweenAction::RemoveFromParent()));
    }

    void land() {
        // Keeps a late arrival from booking a share twice after the rest has landed at once.
        if (landedPieces_ == pieces_) {
            return;
        }
        const bool isLast = ++landedPieces_ == pieces_;
        // The last piece takes what the division leaves over: 12 in 5 pieces lands as 2, 2, 2, 2
        // and 4.
        const int64_t share = isLast ? remainingAmount_ : item_->amount() / pieces_;
        remainingAmount_ -= share;
        if (counter_ && reverse_) {
            counter_->subtractCount(static_cast<int>(share));
        } else if (counter_) {
            counter_->addCount(static_cast<int>(share));
        }
        // The counter has moved by now, so the callback finds it with this share included.
        Log::guard([&] { args_.onOnePortionAdded(share); });
    }

    Weak<Panel> panel_;
    Ref<ITransactionItem> item_;
    SceneAnimationViewerParams args_;
    bool reverse_;
    Weak<SceneObject> target_;
    Weak<IAutoUpdateWidget> counter_;
    /// Holds the counter still, and above the pop-ups.
    ManualSubjectContext locks_;
    std::vector<Weak<Widget>> flyingPieces_;
    int64_t remainingAmount_ = 0;
    int pieces_ = 0;
    int landedPieces_ = 0;
};

} // namespace

Task<void> SceneFlyAnimationViewer::startAnimation(Ref<ITransactionItem> item,
                                                   SceneAnimationViewerParams args) {
    return fly(std::move(item), std::move(args), false);
}

Task<void> SceneFlyAnimationViewer::startReverseAnimation(Ref<ITransactionItem> item,
                                                          SceneAnimationViewerParams args) {
    return fly(std::move(item), std::move(args), true);
}

Task<void> SceneFlyAnimationViewer::fly(Ref<ITransactionItem> item, SceneAnimationViewerParams args,
                                        bool reverse) {
    auto* scene = dynamic_cast<IScenePrizeDestinations*>(GameScene::activeScene());
    // Nothing is started and no callback is made.
    if (!scene) {
        return completedTask();
    }
    const Completion<> landed;
    // The caller waits for `landed`, not for the task that run() returns.
    makeRef<FlyTask>(*panel_, std::move(item), std::move(args), reverse)->run(scene, landed);
    return landed.task();
}
