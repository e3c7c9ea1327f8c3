/*
 * Decides when the VIP offer may open and lists what it sells. Finished board tasks raise a flag,
 * which `canStart` reads together with the level, the last finish and whether VIP runs. `onFinish`
 * stores its time under the same id that `canStart` looks up, and this keeps the next offer to a
 * later day.
 */
#include "sales/vip/vip_sale.h"

#include "app/events/event_window.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/product_id.h"
#include "sales/sale_manager.h"
#include "sales/vip/vip_manager.h"
#include "services/store/subscriptions_core_manager.h"
#include "task_catalog/task.h"
#include "world/task_manager.h"

VipSaleInfo::VipSaleInfo()
    : subscriptionIds_{ProductId::SubscriptionVip, ProductId::SubscriptionVip30} {
    // Through its own context, which ends with it.
    TaskManager::Instance().onTaskFinished.subscribe(saleContext_, [this](const Ref<ITask>& task) {
        // Once raised, the flag must stay: without this return, a later task of another type would
        // set it back to false below. Tasks finished while the sale runs do not count.
        if (anyBoardTaskCompleted_ || SaleManager::Instance().getActiveSaleById(SALE_ID)) {
            return;
        }
        const TaskType type = task->getTaskType();
        anyBoardTaskCompleted_ = type == TaskType::MainTask || type == TaskType::MainTaskUnlimited;
    });
}

std::string VipSaleInfo::saleTitle() const {
    return Translation::_("VIP Account");
}

std::optional<PaymentProductId> VipSaleInfo::paymentProductId() const {
    return ProductId::VipAccountOffer;
}

int64_t VipSaleInfo::duration() const {
    return TimeUtilsMS::hours(1);
}

bool VipSaleInfo::canStart() {
    if (ExperienceManager::Instance().currentLevel().value() < REQUIRED_LEVEL) {
        return false;
    }
    const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(SALE_ID);
    // No entry means that there is no earlier finish to wait for, so a first offer passes this
    // test.
    if (entry &&
        !EventWindow::mayReturnNextDay(entry->timeSaleFinished, BackendTime::BackendNow())) {
        return false;
    }
    return anyBoardTaskCompleted_ && !VipManager::Instance().isVipActive().value();
}

void VipSaleInfo::onFinish() {
    SaleManager::Instance().setSaleFinishedTime(BackendTime::BackendNow(), SALE_ID);
}

std::vector<SalePurchaseInfo> VipSaleInfo::getPurchaseInfos() {
    std::vector<SalePurchaseInfo> purchases;
    for (const std::string& productId : SubscriptionsCoreManager::Instance().getSubscriptionsGroup(
             VipManager::SUBSCRIPTION_GAME_ID, subscriptionIds_)) {
        purchases.push_back(SalePurchaseInfo::subscription(SALE_ID, productId, productId));
    }
    return purchases;
}
