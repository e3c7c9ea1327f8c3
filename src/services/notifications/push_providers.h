#pragma once

#include "framework/subjects/subject.h"
#include "services/notifications/push_records.h"

/// The remote service, which grants the push token and with it the permission to notify.
class IPushNotificationProvider : public Object {
public:
    virtual void init() = 0;

    /// Silent until there is one.
    const ISubject<std::optional<std::string>>& token() const { return token_; }
    const IBehaviorSubjectReadonly<bool>& hasPermission() const { return permission_; }

protected:
    BehaviorSubjectNotNull<std::optional<std::string>> token_;
    BehaviorSubject<bool> permission_;
};

/// Asks the product-analytics plug-in for the token.
class PushNotificationsProviderDevToDev : public IPushNotificationProvider {
public:
    explicit PushNotificationsProviderDevToDev(bool useNoDevToDevMode)
        : useNoDevToDevMode_(useNoDevToDevMode) {}

    void init() override;

private:
    void onPushToken(const std::optional<std::string>& token);

    bool useNoDevToDevMode_;
};

/// Puts deliveries onto the device, and notes their ids in the storage that it is handed.
class IOfflinePushNotificationProvider : public Object {
public:
    /// Runs whenever the permission is granted. Answers the notification that opened the game.
    virtual std::optional<SinglePushInfo> onPushesReady() = 0;
    virtual void schedulePushes(const std::vector<SinglePushInfo>& pushes,
                                OfflinePushStorage& storage) = 0;
    virtual void cancelPush(const PushId& pushId, OfflinePushStorage& storage) = 0;
};

/// Uses the device's notification centre, and leaves out what is already past.
class OfflinePushNotificationProviderAndroid : public IOfflinePushNotificationProvider {
public:
    std::optional<SinglePushInfo> onPushesReady() override;
    void schedulePushes(const std::vector<SinglePushInfo>& pushes,
                        OfflinePushStorage& storage) override;
    void cancelPush(const PushId& pushId, OfflinePushStorage& storage) override;

private:
    std::int64_t delayOf(const SinglePushInfo& push);

    int debugPushes_ = 0;
};

/// Keeps the books and notifies nobody.
class OfflinePushNotificationProviderEditor : public IOfflinePushNotificationProvider {
public:
    std::optional<SinglePushInfo> onPushesReady() override { return std::nullopt; }
    void schedulePushes(const std::vector<SinglePushInfo>& pushes,
                        OfflinePushStorage& storage) override;
    void cancelPush(const PushId& pushId, OfflinePushStorage& storage) override;
};

namespace OfflinePushNotifications {

Ref<IOfflinePushNotificationProvider> createDefaultProvider();

} // namespace OfflinePushNotifications
