#pragma once

#include "analytics/analytics_types.h"
#include "app/scenes/in_game_event_info.h"
#include "app/story/decor_id.h"
#include "core/callbacks/callbacks.h"
#include "platform/base/task.h"

class SerTask;
class WorldTaskController;

/// The steps of buying a decor variant that every chooser shares.
namespace DecorPurchases {

/// Records the variant as owned, with every other of its paid group.
void buyDecor(const WorldTaskController& controller, const SerTask& task, int serverId);
/// The same, stored in one write with the spending, so that neither can outlive a crash alone.
void buyDecorForCrystals(const WorldTaskController& controller, const SerTask& task, int serverId,
                         int price);
/// The same with coins.
void buyDecorForCoins(const WorldTaskController& controller, const SerTask& task, int serverId,
                      int price);
/// Ends the count of the videos watched for the variant and records it as owned, in one write.
void buyDecorForVideoSteps(const WorldTaskController& controller, const SerTask& task,
                           int serverId);
/// Tells whether the video was watched to its end. It records nothing.
Task<bool> showBuyDecorVideo(VideoAdReferrer referrer, const DecorId& decorId,
                             const CurrentEvent& gameEventInfo);

// How analytics name a variant.
std::string getDecorRefererId(const SerTask& task, int serverId);
std::string getDecorProductId(const SerTask& task, int serverId);

} // namespace DecorPurchases

/// Buys a real-money variant through the store. Nothing in the game starts it: the chooser offers
/// such a variant only once the player owns it, and the hero-decor sales sell their looks as
/// bundles through their own sale routes. A chooser that sold a variant at its store price would
/// start it.
namespace BuyDecorForRealMoneyRoute {

void startDecorPurchase(const std::string& productId, int taskId, int serverId,
                        CallbackSuccess callback);

} // namespace BuyDecorForRealMoneyRoute
