#pragma once

#include "app/scenes/in_game_event_info.h"
#include "economy/payments/price_list.h"
#include "economy/referer.h"
#include "platform/base/task.h"

/// Buys a product of the price list for crystals or coins, on the active scene.
namespace BuyInnerProductRoute {

struct Params {
    RefererCategory referer = RefererCategory::Unknown;
    std::string refererId = {};
    /// Shows no pop-up about the outcome.
    bool immediateTransaction = false;
};

/// Tells whether it was bought.
Task<bool> startBuyInnerProductRoute(InnerProduct product, Params params,
                                     CurrentEvent currentEvent);

} // namespace BuyInnerProductRoute
