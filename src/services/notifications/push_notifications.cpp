#include "services/notifications/push_notifications.h"

#include "core/storage/secured_key_value.h"
#include "core/util/process_wide.h"
#include "core/util/u_random.h"
#include "platform/base/build_kind.h"
#include "platform/device/preferences.h"
#include "services/notifications/push_providers.h"

namespace PushNotifications {
namespace {

constexpr const char* OFFLINE_PUSH_KEY = "offline.pushes";

using OfflinePushSubscriber =
    Callback<void(IOfflinePushNotificationProvider&, OfflinePushStorage&)>;

struct PushFacade {
    ManualSubjectContext context;
    Ref<IPushNotificationProvider> provider;
    Ref<IOfflinePushNotificationProvider> offlineProvider;
    std::optional<OfflinePushStorage> storage;
    std::optional<OfflinePushStorage> savedStorage;
    std::vector<OfflinePushSubscriber> pendingPushSubscriptions;
    bool offlinePushesReady = false;
    BehaviorSubjectRepeat<std::optional<SinglePushInfo>> openedFromPush;
    std::optional<std::string> token;
    std::vector<Callback<void(const std::string&)>> tokenCallbacks;
};

PushFacade& facade() {
    return processWide<PushFacade>();
}

void runPendingRequests() {
    PushFacade& pushes = facade();
    if (!pushes.offlinePushesReady || pushes.pendingPushSubscriptions.empty()) {
        return;
    }
    for (const auto& request : std::exchange(pushes.pendingPushSubscriptions, {})) {
        Log::guard([&] { request(*pushes.offlineProvider, *pushes.storage); });
    }
    // Features cancel far more often than there is anything to cancel.
    if (pushes.storage != pushes.savedStorage) {
        pushes.savedStorage = pushes.storage;
        SecuredKeyValue::writeAsyncLater(OFFLINE_PUSH_KEY, pushes.storage);
    }
}

void addSubscriber(OfflinePushSubscriber request) {
    facade().pendingPushSubscriptions.push_back(std::move(request));
    runPendingRequests();
}

void prepareDevice() {
    if (std::optional<SinglePushInfo> opened = facade().offlineProvider->onPushesReady()) {
        facade().openedFromPush.setValue(std::move(opened));
    }
}

void onPushesReady(bool hasPermission) {
    Log::info("[PushNotifications] onPushesReady {}", hasPermission ? "True" : "False");
    if (hasPermission) {
        prepareDevice();
        facade().offlinePushesReady = true;
        runPendingRequests();
    }
}

void onTokenArrived(const std::optional<std::string>& token) {
    facade().token = token;
    for (const auto& callback : std::exchange(facade().tokenCallbacks, {})) {
        callback(*token);
    }
}

} // namespace

Task<void> initWithOffline(Ref<IPushNotificationProvider> provider,
                           Ref<IOfflinePushNotificationProvider> offlineProvider) {
    if (facade().provider) {
        if (facade().provider->hasPermission().value()) {
            prepareDevice();
        }
        co_return;
    }
    facade().provider = provider;
    facade().offlineProvider = offlineProvider;
    provider->token().subscribe(facade().context, &onTokenArrived);
    provider->init();
    const auto stored = co_await SecuredKeyValue::readAsync<OfflinePushStorage>(OFFLINE_PUSH_KEY);
    facade().storage = stored.value_or(OfflinePushStorage());
    provider->hasPermission().subscribe(facade().context, &onPushesReady);
}

void schedulePush(const OfflinePushInfo& push, const PushDeliveryConfig& delivery) {
    cancelPush(push.pushId);
    std::vector<SinglePushInfo> series;
    for (int i = 0; i < delivery.totalPushes; ++i) {
        series.push_back({URandom::getArrayRandomElement(push.variants), push.pushId,
                          delivery.firstPushTime + i * delivery.repeatInterval});
    }
    schedulePushes(std::move(series));
}

void schedulePushes(std::vector<SinglePushInfo> pushes) {
    addSubscriber([pushes = std::move(pushes)](auto& device, auto& storage) {
        device.schedulePushes(pushes, storage);
    });
}

void cancelPush(const PushId& pushId) {
    addSubscriber([pushId](auto& device, auto& storage) { device.cancelPush(pushId, storage); });
}

bool isScheduled(const PushId& pushId) {
    if (!facade().storage) {
        Log::error("[Caught] offlinePushStorage is null");
        return false;
    }
    return !facade().storage->getOrCreate(pushId).pushIds.empty();
}

const std::optional<OfflinePushStorage>& offlinePushStorage() {
    return facade().storage;
}

const IBehaviorSubjectReadonly<std::optional<SinglePushInfo>>& openedFromPush() {
    return facade().openedFromPush;
}

const std::optional<std::string>& getCurrentToken() {
    return facade().token;
}

void onPushNotificationTokenReady(Callback<void(const std::string&)> callback) {
    if (facade().token) {
        callback(*facade().token);
    } else {
        facade().tokenCallbacks.push_back(std::move(callback));
    }
}

bool isPushDebugMode() {
    return IS_DEV_BUILD && Preferences::getInt(PUSH_DEBUG_KEY) > 0;
}

} // namespace PushNotifications
