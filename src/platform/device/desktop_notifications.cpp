/*
 * Shows reminders through the desktop's notification service and raises the game's window when the
 * player clicks one. `show` opens the session bus on its first call, queues an asynchronous Notify
 * and does not wait for the answer. `takeReplies` drives the connection: from inside it, `onShown`
 * records the id that the service gave a notification, and `onAction` looks a click's id up among
 * those recorded. A click therefore takes effect when `takeReplies` next runs, which the engine's
 * loop sees to on each turn.
 */
#include "platform/device/desktop_notifications.h"

#include "platform/base/log.h"
#include "platform/device/window.h"

#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string_view>
#include <utility>

namespace {

constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* PATH = "/org/freedesktop/Notifications";
constexpr const char* INTERFACE = "org.freedesktop.Notifications";
/// The action that a click on the notification itself invokes.
constexpr const char* CLICK = "default";
constexpr std::int32_t EXPIRES_AS_THE_DESKTOP_LIKES = -1;

struct Bus {
    Bus() {
        if (const int failure = sd_bus_open_user(&bus); failure < 0) {
            Log::info("[Notifications] No desktop to show reminders on: {}", strerror(-failure));
            bus = nullptr;
            return;
        }
        // `this` goes along as the handler's context, so a Bus has to stay at one address. If the
        // match fails, the connection is kept and reminders still show.
        const int failure = sd_bus_match_signal(bus, nullptr, SERVICE, PATH, INTERFACE,
                                                "ActionInvoked", onAction, this);
        if (failure < 0) {
            Log::warning("[Notifications] Clicks on reminders go unheard: {}", strerror(-failure));
        }
    }
    ~Bus() { sd_bus_flush_close_unref(bus); }
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    static int onShown(sd_bus_message* reply, void* self, sd_bus_error* /*unused*/) {
        if (const sd_bus_error* error = sd_bus_message_get_error(reply)) {
            Log::warning("[Notifications] The desktop did not show a reminder: {}",
                         error->message ? error->message : error->name);
            return 0;
        }
        std::uint32_t id = 0;
        if (sd_bus_message_read(reply, "u", &id) >= 0) {
            static_cast<Bus*>(self)->shown.insert(id);
        }
        return 0;
    }

    static int onAction(sd_bus_message* signal, void* self, sd_bus_error* /*unused*/) {
        std::uint32_t id = 0;
        const char* action = nullptr;
        // The service also signals clicks on other programs' notifications, so an id that
        // `onShown` did not record is ignored.
        if (sd_bus_message_read(signal, "us", &id, &action) < 0 ||
            !static_cast<Bus*>(self)->shown.contains(id) || std::string_view(action) != CLICK) {
            return 0;
        }
        if (Window* window = Window::current()) {
            window->raise();
        }
        return 0;
    }

    sd_bus* bus = nullptr;
    /// The service's ids of the notifications that are the game's own.
    std::set<std::uint32_t> shown;
};

/// Opened with the first notification, so that a game that shows none never looks for a bus.
Bus*& openBus() {
    static Bus* bus = nullptr;
    return bus;
}

Bus& bus() {
    Bus*& bus = openBus();
    if (!bus) {
        // Lives as long as the process: the service may answer a click at any time.
        bus = new Bus();
    }
    return *bus;
}

} // namespace

void DesktopNotifications::show(const std::string& title, const std::string& text) {
    Bus& connection = bus();
    if (!connection.bus) {
        return;
    }
    const std::string icon = "file://" + Window::iconPath();
    // The signature wants array lengths written out: 2 strings of actions, which make one pair of
    // key and label, then 1 hint, whose variant is of type "s". The 0 says that no earlier
    // notification is replaced.
    const int failure = sd_bus_call_method_async(
        connection.bus, nullptr, SERVICE, PATH, INTERFACE, "Notify", Bus::onShown, &connection,
        "susssasa{sv}i", "Glamfold", std::uint32_t(0), icon.c_str(), title.c_str(), text.c_str(), 2,
        CLICK, "Open", 1, "desktop-entry", "s", "glamfold", EXPIRES_AS_THE_DESKTOP_LIKES);
    if (failure < 0) {
        Log::warning("[Notifications] Cannot show a reminder: {}", strerror(-failure));
    }
    takeReplies();
}

void DesktopNotifications::takeReplies() {
    Bus* connection = openBus();
    if (!connection || !connection->bus) {
        return;
    }
    // One call handles at most one message and gives a positive number when it made progress, so
    // it is repeated until it gives 0.
    while (true) {
        const int done = sd_bus_process(connection->bus, nullptr);
        if (done < 0) {
            Log::warning("[Notifications] The session bus is gone: {}", strerror(-done));
            // With the pointer nulled, later calls of `show` and `takeReplies` return early.
            // `bus()` still finds this Bus, so nothing connects again.
            sd_bus_flush_close_unref(std::exchange(connection->bus, nullptr));
            return;
        }
        if (done == 0) {
            return;
        }
    }
}
