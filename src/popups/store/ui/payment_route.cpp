/*
 * Takes a purchase from the store's payment to the windows that report it. `buy` guards against a
 * second run and calls `makePurchase`, which pays, polls the status and branches into canceled,
 * paid or still processing. Payments that cannot be settled or shown now go to
 * `UnconfirmedPayments`, whose displayable ones `ProcessPendingPaymentsRoute` shows later. The
 * scene may disappear during any wait, so it is held weakly and tested again before a window
 * opens.
 */
#include "popups/store/ui/payment_route.h"

#include "analytics/analytics_manager.h"
#include "app/loading/load_game.h"
#include "app/routes/mini_route_runner.h"
#include "app/scenes/game_scene.h"
#include "backend/online_troubleshoot.h"
#include "economy/payments/first_purchase_bonus_manager.h"
#include "economy/payments/payments_manager.h"
#include "economy/payments/product_id.h"
#include "economy/payments/unconfirmed_payments.h"
#include "economy/payments/weekend_sale_bonus.h"
#include "framework/patterns/provided.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "popups/store/daily_deals_manager.h"
#include "popups/store/ui/purchase_pop_up.h"
#include "popups/ui/message_designs.h"
#include "popups/ui/reward_pop_up.h"

namespace {

constexpr float WAIT_INTERVAL = 1.5f;
constexpr int MAX_REPEATED_CHECKS = 5;

using ConfirmationResultRoute = void (*)(GameScene&, const ConfirmationResultParams&, CallbackVoid);

void purchaseConfirmation(GameScene& scene, const ConfirmationResultParams& params,
                          CallbackVoid done) {
    const auto status =
        params.purchaseSuccess ? PurchasePopUp::Status::Success : PurchasePopUp::Status::Fail;
    PurchasePopUp::createPopUp(scene, {status, params.confirmationInfo}, std::move(done));
}

void purchaseBonusConfirmation(GameScene& scene, const ConfirmationResultParams& params,
                               CallbackVoid done) {
    std::optional<TransactionBenefit> bonus;
    // `purchaseSuccess` must be tested first: some failures come with a null `paymentResult`,
    // which the second half would dereference.
    if (params.purchaseSuccess && params.paymentResult->paymentFullInfo) {
        bonus = FirstPurchaseBonusManager::Instance().givePurchaseBonus(
            *params.paymentResult->paymentFullInfo);
    }
    if (!bonus) {
        // Each path has to call `done`, because `showResultWindow` waits for the chain to finish.
        return done();
    }
    // `done` is passed twice, once for the continue click and once for a pop-up that is dropped,
    // so the chain goes on either way.
    RewardPopUp::createPopUp(
        scene, {*bonus, RewardLayout::FirstPurchaseBonus},
        [done](RewardPopUp& popUp) { popUp.signalContinueClick.AddListener(nullptr, done); }, done);
}

/// Shows the weekend sale's bonus, once it is paid; nothing for an empty one.
void weekendSaleBonusConfirmation(GameScene& scene, const ConfirmationResultParams& params,
                                  CallbackVoid done) {
    std::optional<TransactionBenefit> bonus;
    if (params.purchaseSuccess && params.paymentResult->paymentFullInfo) {
        // The bonus is given here, not just shown, and only for a successful payment with full
        // details.
        bonus = Provided<IWeekendSaleBonus>::get().give(*params.paymentResult->paymentFullInfo);
    }
    if (!bonus) {
        return done();
    }
    RewardPopUp::createPopUp(
        scene, {*bonus, RewardLayout::WeekendSale},
        [done](RewardPopUp& popUp) { popUp.signalContinueClick.AddListener(nullptr, done); }, done);
}

/// Tells the player how it went, and runs what follows a purchase. A reload that began meanwhile
/// has dropped the scene and the price list that the message needs: a paid purchase waits for the
/// next scene, and one that failed charged nothing.
Task<void> showResultWindow(Weak<GameScene> scene, Ref<InAppProduct> product,
                            Ref<PaymentResult> result, bool success) {
    if (!scene || LoadGame::isReloading()) {
        co_return;
    }
    const auto info = PaymentsManager::Instance().getConfirmationInfo(result, *product);
    if (!info) {
        Log::error("No confirmation for purchase={}", product->id);
        co_return;
    }
    // This skips the whole chain, the bonus steps included, not just the first window.
    if (info->confirmationType == PaymentConfirmationInfo::ConfirmationType::NoConfirm) {
        co_return;
    }
    const std::vector<ConfirmationResultRoute> steps{
        purchaseConfirmation, DailyDealsManager::dailyDealConfirmation, purchaseBonusConfirmation,
        weekendSaleBonusConfirmation};
    // Capturing by reference works because this coroutine, and its locals with it, stays suspended
    // until `done` is called.
    co_await whenCalled([&](CallbackVoid done) {
        MiniRouteRunner::startConfirmationResultRoutes(
            *scene, ConfirmationResultParams{result, *info, success}, steps, done);
    });
}

// Joins a task to code that expects a callback. Both arguments are taken by value, so they live in
// the coroutine until the result arrives.
template <class T>
Task<void> callWithResult(Task<T> task, Callback<void(T)> callback) {
    callback(co_await task);
}

} // namespace

PaymentRoute::Params::Params(PaymentParams paymentParams, CurrentEvent currentEvent)
    : currentEvent(std::move(currentEvent)), additionalInfo(std::move(paymentParams)) {}

PaymentRoute::Params::Params(const PaymentProductId& id, PaymentParams paymentParams,
                             CurrentEvent currentEvent)
    : Params(std::move(paymentParams), std::move(currentEvent)) {
    product = ProductId::getInAppProduct(id.productId);
    // Replaces any `extraId` that came with the payment parameters.
    additionalInfo.extraId = id.childProductId;
}

PaymentRoute::PaymentRoute(GameScene& scene) : scene_(&scene) {}

Task<bool> PaymentRoute::buy(Params params) {
    // A purchase during another one, or one without a product, is turned down at once and without
    // a window.
    if (isRunning_ || !params.product) {
        co_return false;
    }
    isRunning_ = true;
    // Describes the latest purchase only. It becomes true again when the store defers the payment
    // or the status is still open after the last check, which tells those apart from a plain
    // failure.
    isLastPurchaseUnsettled_ = false;
    GameSceneExtensions::blockAutoUpdate(*scene_, context_);

    // Stays empty only when `makePurchase` throws. A plain false means that the failure has been
    // dealt with there, so no second window is shown for it.
    std::optional<bool> bought;
    try {
        bought = co_await makePurchase(params);
    } catch (...) {
        Log::currentException("[PaymentRoute] ");
    }
    // Shown here and not in the handler, because C++ does not allow `co_await` inside a catch
    // block.
    if (!bought) {
        co_await showResultWindow(scene_, params.product, nullptr, false);
    }

    context_.unsubscribeAll();
    // Released before the wait below, so a reload does not keep the route marked as running.
    isRunning_ = false;
    if (bought.value_or(false)) {
        // What the purchase brings goes to the managers of the player record that the reload
        // fetches, not to those that it dropped.
        co_await waitUntil([] { return !LoadGame::isReloading(); });
    }
    co_return bought.value_or(false);
}

void PaymentRoute::startPaymentRoute(Params params, CallbackSuccess callback) {
    callWithResult(buy(std::move(params)), std::move(callback));
}

Task<bool> PaymentRoute::makePurchase(Params params) {
    // The spinner covers the payment and, separately, the status check. It is down again before a
    // result window opens.
    const Ref<PaymentResult> result = co_await behindSpinner(buyWithOneRetry(params));
    if (result->canceled) {
        co_return co_await onCanceled(result);
    }
    switch (co_await behindSpinner(waitForStatus(result))) {
    case TransactionStatus::Success:
        co_return co_await onPaid(result, params);
    case TransactionStatus::Processing:
        co_return co_await onStillProcessing(result, params);
    // Each status other than success and processing counts as a failure.
    default:
        co_await showResultWindow(scene_, params.product, result, false);
        co_return false;
    }
}

Task<Ref<PaymentResult>> PaymentRoute::buyWithOneRetry(Params params) {
    // Refers to the coroutine's own copy of the parameters, which lives through both attempts.
    const auto attempt = [&params] {
        return PaymentsManager::Instance().buyProduct(params.product, params.additionalInfo,
                                                      params.currentEvent);
    };
    const Ref<PaymentResult> first = co_await attempt();
    // Nothing was charged; a reload that began meanwhile has taken the price list and the board
    // that another attempt would need.
    if (!first->canceled || !first->canBeTroubleshooted || LoadGame::isReloading()) {
        co_return first;
    }
    Log::info("[PaymentRoute] Purchase failed, trying to fix issue");
    const bool isFixed = co_await OnlineTroubleshoot::tryFixOnlineIssue();
    Log::info("[PaymentRoute] Troubleshooting finished isSuccess={}", isFixed ? "True" : "False");
    // Made whether or not the troubleshooting succeeded, and its result is final: there is no
    // third attempt.
    co_return co_await attempt();
}

Task<TransactionStatus> PaymentRoute::waitForStatus(Ref<PaymentResult> result) {
    for (int checkRepeated = 0;; ++checkRepeated) {
        const TransactionStatus status = co_await PaymentsManager::Instance().checkStatus(result);
        // With 5 repeats there are at most 6 checks and 5 waits of 1.5 seconds, so 7.5 seconds of
        // waiting plus the time of the checks. After that `Processing` itself is returned, and the
        // caller treats the payment as unsettled.
        if (status != TransactionStatus::Processing || checkRepeated == MAX_REPEATED_CHECKS) {
            co_return status;
        }
        co_await delaySeconds(WAIT_INTERVAL);
    }
}

Task<bool> PaymentRoute::onCanceled(Ref<PaymentResult> result) {
    // The order of the tests matters: a deferred payment and a network error each get their own
    // window, and only what remains is logged and shown as a canceled purchase. None of them
    // counts as bought.
    if (result->deferredByStore) {
        isLastPurchaseUnsettled_ = true;
        // Its late report arrives unasked, and goes the way of a purchase restored at a start.
        if (scene_) {
            co_await whenCalled(
                [&](CallbackVoid done) { TransactionProcessingPopUp::create(*scene_, done); });
        }
        co_return false;
    }
    if (result->canceledNetworkError) {
        if (scene_) {
            co_await whenCalled(
                [&](CallbackVoid done) { NoInternetPopUp::createWithCancel(*scene_, done); });
        }
        co_return false;
    }
    if (result->paymentFullInfo) {
        AnalyticsManager::Instance().logRealMoneyPaymentCancel(
            *result->paymentFullInfo, *result->product, result->paymentParams.referer,
            result->paymentParams.refererId);
    }
    // No payment result is passed on, so the steps see a failure without payment details.
    co_await showResultWindow(scene_, result->product, nullptr, false);
    co_return false;
}

Task<bool> PaymentRoute::onStillProcessing(Ref<PaymentResult> result, Params params) {
    // Recorded before anything is shown, so the payment is kept even when there is no scene left
    // to show a window.
    UnconfirmedPayments::Instance().markAsNonConfirmed(result, params.currentEvent);
    isLastPurchaseUnsettled_ = true;
    // With this permission the purchase counts as bought although its status is still open, and no
    // window appears. `isLastPurchaseUnsettled_` still tells that it is not final.
    if (params.additionalInfo.allowFrontendFulfillment) {
        co_return true;
    }
    if (scene_) {
        co_await whenCalled(
            [&](CallbackVoid done) { TransactionProcessingPopUp::create(*scene_, done); });
    }
    co_return false;
}

Task<bool> PaymentRoute::onPaid(Ref<PaymentResult> result, Params params) {
    // Confirmed before any decision about windows, so neither a lost scene nor a purchase without
    // a success window skips it.
    co_await behindSpinner(PaymentsManager::Instance().confirmProduct(result, params.currentEvent));
    if (!params.showSuccessConfirmation) {
        co_return true;
    }
    // An invalid backend time also sends the payment to the queue. Either way the method returns
    // true, since the payment itself went through.
    if (scene_ && BackendTime::isTimeValid() && !LoadGame::isReloading()) {
        co_await showResultWindow(scene_, params.product, result, true);
    } else {
        // The game is reloading, so the next scene shows it.
        UnconfirmedPayments::Instance().addPaymentToShow(result);
    }
    co_return true;
}

template <class T>
Task<T> PaymentRoute::behindSpinner(Task<T> work) {
    if (scene_) {
        scene_->loading().show();
    }
    ManualSubjectContext untilDone;
    // The hiding is tied to a local object, so it happens when the coroutine ends, by result or by
    // exception. The scene is tested again, as it may have gone while the work ran.
    untilDone.registerSubscription([scene = scene_] {
        if (scene) {
            scene->loading().hide();
        }
    });
    co_return co_await work;
}

void ProcessPendingPaymentsRoute::inGameRoute(GameScene& scene, CallbackVoid callback) {
    if (!hasTransactionsToProcess()) {
        return callback();
    }
    // The result is ignored: the caller continues even if the route was running already and
    // answered false.
    callWithResult<bool>(scene.processPendingPaymentsRoute().startProcessPendingPaymentsRoute(),
                         [callback](bool) { callback(); });
}

void ProcessPendingPaymentsRoute::miniRoute(GameScene& scene, MiniRouteParams&,
                                            CallbackVoid callback) {
    inGameRoute(scene, std::move(callback));
}

bool ProcessPendingPaymentsRoute::hasTransactionsToProcess() {
    return UnconfirmedPayments::Instance().hasUndisplayedPayments();
}

ProcessPendingPaymentsRoute::ProcessPendingPaymentsRoute(GameScene& scene) : scene_(&scene) {}

Task<bool> ProcessPendingPaymentsRoute::startProcessPendingPaymentsRoute() {
    if (isRunning_) {
        co_return false;
    }
    isRunning_ = true;
    GameSceneExtensions::blockAutoUpdate(*scene_, context_);
    // Scene and queue are tested again after each window, so a payment queued meanwhile is shown
    // in the same run, and a lost scene ends the loop.
    while (scene_ && hasTransactionsToProcess()) {
        const Ref<PaymentResult> result = UnconfirmedPayments::Instance().takePaymentToShow();
        co_await showResultWindow(scene_, result->product, result, true);
    }
    context_.unsubscribeAll();
    isRunning_ = false;
    co_return true;
}
