#pragma once

#include "framework/subjects/subject.h"
#include "services/notifications/push_records.h"

class IOfflinePushNotificationProvider;
class IPushNotificationProvider;

/// Schedules and cancels local notifications. Requests wait, in order, until the remote service has
/// granted the permission; what is scheduled is remembered across restarts.
namespace PushNotifications {

inline constexpr const char* PUSH_DEBUG_KEY = "push.debug";

/// Only the first call's providers are used.
Task<void> initWithOffline(Ref<IPushNotificationProvider> provider,
                           Ref<IOfflinePushNotificationProvider> offlineProvider);

/// Replaces all deliveries of the id, drawing a text for each.
void schedulePush(const OfflinePushInfo& push, const PushDeliveryConfig& delivery);
void schedulePushes(std::vector<SinglePushInfo> pushes);
void cancelPush(const PushId& pushId);
/// Stays true after the last delivery, until the id is cancelled. Waiting requests do not count.
bool isScheduled(const PushId& pushId);
/// Nothing until it has been loaded.
const std::optional<OfflinePushStorage>& offlinePushStorage();

/// The notification from which the player opened the game, if any.
const IBehaviorSubjectReadonly<std::optional<SinglePushInfo>>& openedFromPush();

const std::optional<std::string>& getCurrentToken();
/// Calls back once, as soon as there is a token.
void onPushNotificationTokenReady(Callback<void(const std::string& token)> callback);

/// For developers: deliveries come three seconds apart, whatever their times.
bool isPushDebugMode();

} // namespace PushNotifications

/// The platform's permission to notify, which this one gives without asking.
namespace PushSupport {

inline bool hasGivenPermissions() {
    return true;
}

inline void askForPermissions() {}

} // namespace PushSupport
