#pragma once

#include "core/callbacks/callbacks.h"
#include "framework/ui/consumable_auto_update.h"
#include "platform/ui/widgets.h"

/// Carries five coins from "coinsFlyFrom" to "coinsFlyTo", while a counter of the pop-up's own
/// counts them in.
class CoinsFlyAnimation : public Component {
public:
    struct Params {
        int scoreToAddDuringAnimation = 100;
        /// The point that the coins curve through, in the space of "animationZone".
        Vec2 maxPos = {};
        /// The counter first drops to what it held before the grant.
        bool shouldSubstractCount = true;
        /// In place of the coin.
        Ref<Sprite> customSprite = {};
        CallbackVoid onAnimationEnd = {};
        /// Hears of each part as it is counted.
        Callback<void(int coins)> onCoinsAdded = {};
        float startSize = 89;
    };

    void startFly(Ref<IConsumableAutoUpdate> counter, Params params);

private:
    struct Flight;

    Routine launchCoins(Ref<Flight> flight);
    Routine flyCoin(Ref<Flight> flight, bool isLast);

    Child<Widget> animationZone_{this, "animationZone"};
    Child<SceneObject> coinsFlyFrom_{this, "coinsFlyFrom"};
    Child<Widget> coinsFlyTo_{this, "coinsFlyTo"};
};
