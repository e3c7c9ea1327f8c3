/*
 * Turns a list of deliveries into notifications on the device, and turns the one that opened the
 * game back into a record. The remote half republishes the plug-in's token through two subjects.
 * The local half hands each future delivery to the notification centre and files the returned id
 * under its category in the caller's storage. A later cancel finds its ids only there, so
 * scheduling and cancelling must be handed the same storage.
 */
#include "services/notifications/push_providers.h"

#include "core/text/time_utils.h"
#include "core/util/is_package_installed.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/stand_ins/notification_center.h"
#include "services/analytics/analytics_channel.h"
#include "services/notifications/push_notifications.h"

namespace {

constexpr int MIN_API_LEVEL = 21;
constexpr const char* CHANNEL_ID = "notifications";
constexpr std::int64_t DEBUG_PUSH_INTERVAL = TimeUtilsMS::seconds(3);

bool isDeviceTooOld() {
    return AndroidDeviceInfo::currentApiVersion() < MIN_API_LEVEL;
}

} // namespace

void PushNotificationsProviderDevToDev::init() {
    DevToDevCommon::setPushTokenCallback(
        useNoDevToDevMode_,
        {this, [this](const std::optional<std::string>& token) { onPushToken(token); }});
}

void PushNotificationsProviderDevToDev::onPushToken(const std::optional<std::string>& token) {
    Log::info("DevToDev push token: {}", token ? "True" : "False");
    // The permission changes first, so it is already up to date when the token changes. A missing
    // token withdraws the permission.
    permission_.setValue(token.has_value());
    token_.setValue(token);
}

std::optional<SinglePushInfo> OfflinePushNotificationProviderAndroid::onPushesReady() {
    if (isDeviceTooOld()) {
        return std::nullopt;
    }
    // Android 8 and later show no notification whose channel is missing, so this has to run before
    // the first send.
    NotificationCenter::registerChannel({CHANNEL_ID, "Notifications", "game notifications"});
    const std::optional<LocalNotification> opened = NotificationCenter::lastNotificationIntent();
    Log::info("[PushAndroid] lastNotification {}", opened ? std::to_string(opened->id) : "");
    if (!opened) {
        return std::nullopt;
    }
    Log::info("[PushAndroid] data {}", opened->intentData);
    Log::info("[PushAndroid] text {}", opened->text);
    // A notification without a readable category and variant counts as none, even if it opened the
    // game.
    const std::optional<PushPayload> payload = PushPayload::readPayload(opened->intentData);
    if (!payload) {
        return std::nullopt;
    }
    // The delivery time is the moment of this call, not the time for which the notification was
    // scheduled.
    return SinglePushInfo{.text = {payload->variant, opened->title, opened->text},
                          .pushId = {payload->category},
                          .deliveryTime = TimeUtilsMS::DeviceNow(),
                          .systemId = std::to_string(opened->id)};
}

// In debug mode the count runs on across calls and cancels: the first delivery waits 3 seconds,
// the third 9. Otherwise a past delivery gives a negative delay.
std::int64_t OfflinePushNotificationProviderAndroid::delayOf(const SinglePushInfo& push) {
    if (PushNotifications::isPushDebugMode()) {
        return ++debugPushes_ * DEBUG_PUSH_INTERVAL;
    }
    return push.deliveryTime - TimeUtilsMS::DeviceNow();
}

void OfflinePushNotificationProviderAndroid::schedulePushes(
    const std::vector<SinglePushInfo>& pushes, OfflinePushStorage& storage) {
    if (isDeviceTooOld()) {
        return;
    }
    for (const SinglePushInfo& push : pushes) {
        const std::int64_t delay = delayOf(push);
        if (delay < 1) {
            continue;
        }
        // The delay was measured on the device's clock and is added to Clock's time, so a gap
        // between the two does not change the wait.
        const int id =
            NotificationCenter::send({.title = push.text.title,
                                      .text = push.text.text,
                                      .group = push.pushId.pushCategory,
                                      .intentData = push.createPayload().toJSON().ToString(),
                                      .fireTime = Clock::nowMs() + delay},
                                     CHANNEL_ID);
        storage.getOrCreate(push.pushId).pushIds.push_back(std::to_string(id));
    }
}

void OfflinePushNotificationProviderAndroid::cancelPush(const PushId& pushId,
                                                        OfflinePushStorage& storage) {
    if (isDeviceTooOld()) {
        return;
    }
    // The list is emptied before the ids are used, so a second cancel finds nothing. An unknown
    // category gains an empty entry.
    for (const std::string& stored : std::exchange(storage.getOrCreate(pushId).pushIds, {})) {
        // An entry that is no integer is dropped without a call.
        if (const std::optional<int> id = Strings::parseInt(stored)) {
            NotificationCenter::cancel(*id);
        }
    }
}

void OfflinePushNotificationProviderEditor::schedulePushes(
    const std::vector<SinglePushInfo>& pushes, OfflinePushStorage& storage) {
    for (const SinglePushInfo& push : pushes) {
        const std::string time = TimeUtilsMS::getDateAndTimeString(push.deliveryTime);
        storage.getOrCreate(push.pushId).pushIds.push_back(push.text.variantId + "-" + time);
    }
}

void OfflinePushNotificationProviderEditor::cancelPush(const PushId& pushId,
                                                       OfflinePushStorage& storage) {
    storage.getOrCreate(pushId).pushIds.clear();
}

Ref<IOfflinePushNotificationProvider> OfflinePushNotifications::createDefaultProvider() {
    return makeRef<OfflinePushNotificationProviderAndroid>();
}
