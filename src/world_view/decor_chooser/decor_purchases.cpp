#include "world_view/decor_chooser/decor_purchases.h"

#include "app/scenes/game_scene.h"
#include "app/video_ads.h"
#include "economy/payments/payment_route.h"
#include "economy/payments/product_id.h"
#include "world/content/ser_task.h"
#include "world/lines/world_task_controller.h"

#include <fmt/core.h>

void DecorPurchases::buyDecor(WorldTaskController& controller, const SerTask& task, int serverId) {
    const PaidDecorGroup* group = task.getPaidDecorGroup(serverId);
    if (!group) {
        controller.buyDecor(task.fullTaskId, serverId);
        return;
    }
    for (const int member : group->serverIds) {
        if (!controller.isDecorBought(task.fullTaskId, member)) {
            controller.buyDecor(task.fullTaskId, member);
        }
    }
}

Task<bool> DecorPurchases::showBuyDecorVideo(VideoAdReferrer referrer, const DecorId& decorId,
                                             const CurrentEvent& gameEventInfo) {
    const std::string productId =
        fmt::format("decor.{0}-task{1}-v{2}", decorId.worldId, decorId.taskId, decorId.serverId);
    return GameRewardedVideo::Viewer().showVideoAsync(GameRewardedVideo::createReferer(
        referrer, productId, TransactionBenefit::taskDecorBenefit({decorId}), gameEventInfo));
}

std::string DecorPurchases::getDecorRefererId(const SerTask& task, int serverId) {
    return fmt::format("Decor.Task{0}.V{1}", task.taskId(), serverId);
}

std::string DecorPurchases::getDecorProductId(const SerTask& task, int serverId) {
    return fmt::format("decor.task{0}.V{1}", task.taskId(), serverId);
}

void BuyDecorForRealMoneyRoute::startDecorPurchase(const std::string& productId, int taskId,
                                                   int serverId, CallbackSuccess callback) {
    PaymentRoute::Params params({.referer = RefererCategory::MapTaskDecor,
                                 .refererId = fmt::format("Task::{}", taskId),
                                 .extraId = fmt::format("decor_{}_{}", taskId, serverId),
                                 .allowFrontendFulfillment = true},
                                std::nullopt);
    params.product = ProductId::getInAppProduct(productId);
    GameScene::activeScene()->paymentRoute().startPaymentRoute(std::move(params),
                                                               std::move(callback));
}
