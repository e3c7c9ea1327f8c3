/*
 * Launches five overlapping coin flights and adds a sum to a counter in parts as they land.
 * startFly puts the counter in animation mode and hands one shared Flight to the routines, which
 * count down the sum left in it. The last coin adds the remainder, ends the mode a second later
 * and reports the end.
 */
#include "economy/ui/coins_fly_animation.h"

#include "core/sound/sound_manager.h"
#include "core/tween/tween_manager.h"

REGISTER_COMPONENT(CoinsFlyAnimation);

namespace {

constexpr int COINS_QUANTITY = 5;
constexpr float COINS_FLY_DURATION = 0.7f;
constexpr float PAUSE_BETWEEN_COINS_LAUNCHES = 0.06f;
constexpr float PAUSE_BETWEEN_PARTS = 0.01f;
constexpr float COIN_TILT = -35;

} // namespace

struct CoinsFlyAnimation::Flight : Object {
    Flight(Ref<IConsumableAutoUpdate> counter, Params params)
        : counter(std::move(counter)), params(std::move(params)) {}

    /// A tenth of what is left, or all of it.
    void countPart(bool isLast) {
        // Two calls per coin make ten: from 100 the parts are 10, 9, 8, 7, 6, 6, 5, 4 and 4, and
        // the last call adds the remaining 41. Below 10 a tenth is 0, and onCoinsAdded is still
        // called with it.
        int& left = params.scoreToAddDuringAnimation;
        const int part = isLast ? left : left / 10;
        left -= part;
        counter->addCount(part);
        params.onCoinsAdded(part);
    }

    Ref<IConsumableAutoUpdate> counter;
    Params params;
};

void CoinsFlyAnimation::startFly(Ref<IConsumableAutoUpdate> counter, Params params) {
    counter->enableAnimationMode();
    if (params.shouldSubstractCount) {
        // The parts later add back this same sum, so the counter ends where it began.
        counter->subtractCount(params.scoreToAddDuringAnimation);
    }
    // Both arguments are moved away here, so nothing may read them after this line.
    startRoutine(launchCoins(makeRef<Flight>(std::move(counter), std::move(params))));
}

Routine CoinsFlyAnimation::launchCoins(Ref<Flight> flight) {
    for (int coin = 1; coin <= COINS_QUANTITY; ++coin) {
        co_yield WaitSeconds{PAUSE_BETWEEN_COINS_LAUNCHES};
        // Not awaited, so the flights overlap; equal flight times let the last coin launched land
        // last and take the remainder.
        startRoutine(flyCoin(flight, coin == COINS_QUANTITY));
    }
    SoundManager::playEffect("coins_collect");
}

Routine CoinsFlyAnimation::flyCoin(Ref<Flight> flight, bool isLast) {
    const Params& params = flight->params;
    const auto coin = instantiate<SpriteWidget>("coinPiece", *animationZone_);
    if (params.customSprite) {
        coin->setSprite(params.customSprite);
    }
    coin->setSize({params.startSize, params.startSize});
    coin->setRotation(COIN_TILT);
    coin->setWorldPosition(coinsFlyFrom_->worldPosition());

    UTweenManager& tween = UTweenManager::of(*this);
    const Vec2 target = animationZone_->toLocal(coinsFlyTo_->worldPosition());
    tween.runAction(
        coin, UTweenAction::ScaleTo(COINS_FLY_DURATION, coinsFlyTo_->height() / params.startSize));
    // Awaiting the move is enough, as the scaling started above has the same duration.
    co_yield tween.runActionAsync(
        coin, UTweenAction::MoveToBezier(COINS_FLY_DURATION, params.maxPos, target));
    coin->destroy();

    co_yield WaitSeconds{PAUSE_BETWEEN_PARTS};
    flight->countPart(false);
    co_yield WaitSeconds{PAUSE_BETWEEN_PARTS};
    flight->countPart(isLast);
    if (isLast) {
        co_yield WaitSeconds{1};
        flight->counter->disableAnimationMode();
        params.onAnimationEnd();
    }
}
