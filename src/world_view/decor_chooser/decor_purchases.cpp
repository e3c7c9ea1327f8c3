/*
 * Records bought decor and charges for it. The buying methods first buffer a record for each
 * missing variant, then either flush the buffer or make a wallet charge or a progress action that
 * follows those records into the queue. Showing the video and paying real money only report an
 * outcome, and leave the recording to others. The referer and product ids are built from the task
 * and server ids.
 */
#include "world_view/decor_chooser/decor_purchases.h"

#include "app/scenes/game_scene.h"
#include "backend/pending/api_pending_actions.h"
#include "economy/ads/video_ads.h"
#include "economy/payments/product_id.h"
#include "economy/wallet/wallet_managers.h"
#include "popups/store/ui/payment_route.h"
#include "world/content/ser_task.h"
#include "world/lines/world_task_controller.h"
#include "world/progress/world_actions.h"

#include <fmt/core.h>

namespace {

/// Holds back, until the queue next saves, the records of the variant and the rest of its group.
void prepareRecords(const WorldTaskController& controller, const SerTask& task, int serverId) {
    // A variant outside any paid group is recorded alone. For a group of 4, 5 and 6 of which 5 is
    // owned, records are made for 4 and 6, so an owned variant is not recorded twice.
    const PaidDecorGroup* group = task.getPaidDecorGroup(serverId);
    for (const int decor : group ? group->serverIds : std::vector{serverId}) {
        if (!controller.isDecorBought(task.fullTaskId, decor)) {
            ApiPendingActions::Instance().addActionLater(
                makeRef<BuyNewDecorAction>(task.fullTaskId, decor));
        }
    }
}

} // namespace

void DecorPurchases::buyDecor(const WorldTaskController& controller, const SerTask& task,
                              int serverId) {
    prepareRecords(controller, task, serverId);
    // Nothing is charged here, so the buffered records have to be sent explicitly.
    ApiPendingActions::Instance().sendFromBuffer();
}

void DecorPurchases::buyDecorForCrystals(const WorldTaskController& controller, const SerTask& task,
                                         int serverId, int price) {
    prepareRecords(controller, task, serverId);
    // The records are buffered before the charge. A price of 0 makes no wallet transaction, so the
    // buffer is sent by hand; a price of 30 goes to the wallet instead.
    if (price <= 0) {
        ApiPendingActions::Instance().sendFromBuffer();
        return;
    }
    CrystalsManager::Instance().subtractCrystals(getDecorProductId(task, serverId), price,
                                                 RefererCategory::MapTaskDecor);
}

void DecorPurchases::buyDecorForCoins(const WorldTaskController& controller, const SerTask& task,
                                      int serverId, int price) {
    prepareRecords(controller, task, serverId);
    // The same split as for crystals, with the charge made in coins.
    if (price <= 0) {
        ApiPendingActions::Instance().sendFromBuffer();
        return;
    }
    CoinsManager::Instance().subtractCoins(getDecorProductId(task, serverId), price,
                                           RefererCategory::MapTaskDecor);
}

void DecorPurchases::buyDecorForVideoSteps(const WorldTaskController& controller,
                                           const SerTask& task, int serverId) {
    prepareRecords(controller, task, serverId);
    // The records must be in the buffer before this action is added, which is why they are
    // prepared above.
    ApiPendingActions::Instance().addAction(
        makeRef<CompleteDecorPurchaseProgressAction>(task.fullTaskId, serverId));
}

Task<bool> DecorPurchases::showBuyDecorVideo(VideoAdReferrer referrer, const DecorId& decorId,
                                             const CurrentEvent& gameEventInfo) {
    // A task id of 7 and a server id of 3 make the product id end in -task7-v3. The result only
    // tells how the video went; the caller must still call buyDecor on success.
    const std::string productId =
        fmt::format("decor.{0}-task{1}-v{2}", decorId.worldId, decorId.taskId, decorId.serverId);
    return GameRewardedVideo::Viewer().showVideoAsync(GameRewardedVideo::createReferer(
        referrer, productId, TransactionBenefit::taskDecorBenefit({decorId}), gameEventInfo));
}

std::string DecorPurchases::getDecorRefererId(const SerTask& task, int serverId) {
    // Task 7 with variant 3 gives Decor.Task7.V3 here and decor.task7.V3 as the product id. The
    // two differ in case, so they are not interchangeable.
    return fmt::format("Decor.Task{0}.V{1}", task.taskId(), serverId);
}

std::string DecorPurchases::getDecorProductId(const SerTask& task, int serverId) {
    return fmt::format("decor.task{0}.V{1}", task.taskId(), serverId);
}

void BuyDecorForRealMoneyRoute::startDecorPurchase(const std::string& productId, int taskId,
                                                   int serverId, CallbackSuccess callback) {
    // For task 7 and variant 3 the referer id is Task::7 and the extra id decor_7_3.
    PaymentRoute::Params params({.referer = RefererCategory::MapTaskDecor,
                                 .refererId = fmt::format("Task::{}", taskId),
                                 .extraId = fmt::format("decor_{}_{}", taskId, serverId),
                                 .allowFrontendFulfillment = true},
                                std::nullopt);
    params.product = ProductId::getInAppProduct(productId);
    // A scene must be active, since the payment route is taken from it. No decor is recorded here;
    // the callback alone carries the outcome.
    GameScene::activeScene()->paymentRoute().startPaymentRoute(std::move(params),
                                                               std::move(callback));
}
