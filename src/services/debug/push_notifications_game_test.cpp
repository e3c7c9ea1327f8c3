#include "core/debug/game_test_widget.h"
#include "services/notifications/push_notifications.h"

#include <fmt/core.h>

namespace {

/// The debug menu's list of what is scheduled.
class PushNotificationsGameTest : public UGameTestWidget {
    std::string getName() const override { return "Push notifications"; }
    bool isActive() const override { return parent().isPlaying(); }

    void drawWidget() override {
        const std::optional<OfflinePushStorage>& storage = PushNotifications::offlinePushStorage();
        if (!storage) {
            HelpBoxWarning("PushNotifications manager is not ready");
            return;
        }
        Header("Scheduled");
        for (const auto& [category, ids] : storage->pushes) {
            if (!ids.empty()) {
                Label("Push: " + category);
                Label(fmt::format("({}) {}", ids.size(), ids.front()));
            }
        }
        const bool isDebug = GetInt(PushNotifications::PUSH_DEBUG_KEY) > 0;
        if (Toggle("Debug mode", isDebug) != isDebug) {
            SetInt(PushNotifications::PUSH_DEBUG_KEY, isDebug ? 0 : 1);
        }
    }
};

REGISTER_GAME_TEST_DEVICE_WIDGET(PushNotificationsGameTest, 901);

} // namespace
