#pragma once

#include "core/callbacks/callbacks.h"
#include "economy/rewards/transaction_benefit.h"
#include "sales/other_offer_sales.h"

class GameScene;

/// The free gift that each start of the Independence Day sale leaves for the board: it waits in a
/// balance until the board scene opens, and is then granted and shown.
class IndependenceDayGiftRoute {
public:
    static constexpr const char* INDEPENDENCE_DAY_FREE_REWARD_BALANCE =
        IndependenceDaySaleInfo::FREE_REWARD_BALANCE;

    /// One of the board scene's start routes.
    static void inGameRoute(GameScene& scene, CallbackVoid callback);

    static bool isConditionFullFilled();
    /// 200 coins and an energy chest for the main board.
    static TransactionBenefit getFreeRewardBenefit();
    /// Shows the gift, and calls back once when the player has claimed or closed it.
    static void startRoute(GameScene& scene, CallbackVoid callback);
};
