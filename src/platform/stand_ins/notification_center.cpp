/*
 * Keeps planned notifications in one process-wide `NotificationTray`, which is loaded at its first
 * use and saved through `StandIns` a frame after a change. `send` and `cancel` edit the waiting
 * list; `scheduled` and `takeNewlyDue` split it by the device's clock. Channels are held in memory
 * only, so they must be registered in each run before anything is sent to them.
 */
#include "platform/stand_ins/notification_center.h"

#include "core/util/process_wide.h"
#include "platform/base/clock.h"
#include "platform/base/main_loop.h"
#include "platform/base/ordered.h"
#include "platform/stand_ins/stand_ins.h"

#include <set>

namespace {

struct NotificationTray : Object {
    NotificationTray() {
        StandIns::load("notifications").read("lastId", lastId).read("waiting", waiting);
        // Loaded at time 250, the fire times 100, 300 and 200 leave the one of 200 as `lastShown`
        // and only 300 waiting.
        for (const LocalNotification& each : waiting) {
            if (isDue(each) && (!lastShown || each.fireTime > lastShown->fireTime)) {
                lastShown = each;
            }
        }
        std::erase_if(waiting, isDue);
    }

    static bool isDue(const LocalNotification& each) { return each.fireTime <= Clock::nowMs(); }

    /// A start plans dozens at once, and one write serves them all.
    Task<void> saveSoon() {
        // The first change of a frame plans the save, and later ones return here, as the save
        // reads the list only after the wait.
        if (std::exchange(isSavePlanned, true)) {
            co_return;
        }
        co_await nextFrame();
        // Cleared once the wait is over, or no later change would ever be saved.
        isSavePlanned = false;
        StandIns::save("notifications", {{"lastId", lastId}, {"waiting", waiting}});
    }

    OrderedSet<std::string> channels;
    std::vector<LocalNotification> waiting;
    /// The ids of those already handed out as due.
    std::set<int> handedOut;
    /// The latest that came due while the game was closed.
    std::optional<LocalNotification> lastShown;
    int lastId = 0;
    bool isSavePlanned = false;
};

NotificationTray& tray() {
    return processWide<NotificationTray>();
}

} // namespace

JSONObject LocalNotification::toJSON() const {
    return {{"id", id},       {"fireTime", fireTime}, {"group", group},
            {"title", title}, {"text", text},         {"intentData", intentData}};
}

void LocalNotification::fromJSON(const JSONObject& json) {
    json.read("id", id).read("fireTime", fireTime).read("group", group);
    json.read("title", title).read("text", text).read("intentData", intentData);
}

void NotificationCenter::registerChannel(const NotificationChannel& channel) {
    tray().channels.insert(channel.id);
}

int NotificationCenter::send(LocalNotification notification, const std::string& channelId) {
    if (!tray().channels.contains(channelId)) {
        throw std::invalid_argument("No notification channel " + channelId);
    }
    // Overwrites any id the caller set. `lastId` is saved and `cancel` does not lower it, so an id
    // is not given twice; `handedOut` relies on that.
    notification.id = ++tray().lastId;
    tray().waiting.push_back(std::move(notification));
    tray().saveSoon();
    return tray().lastId;
}

void NotificationCenter::cancel(int id) {
    std::erase_if(tray().waiting, [id](const LocalNotification& each) { return each.id == id; });
    tray().saveSoon();
}

std::optional<LocalNotification> NotificationCenter::lastNotificationIntent() {
    return StandIns::answer("notifications") == "open" ? tray().lastShown : std::nullopt;
}

std::vector<LocalNotification> NotificationCenter::scheduled() {
    std::vector<LocalNotification> list = tray().waiting;
    // Those that come due during the run stay in `waiting`, so they are filtered from the copy.
    std::erase_if(list, NotificationTray::isDue);
    return list;
}

std::vector<LocalNotification> NotificationCenter::takeNewlyDue() {
    std::vector<LocalNotification> due;
    for (const LocalNotification& each : tray().waiting) {
        // The due check must come first: inserting the id of one not yet due would keep it from
        // ever being handed out.
        if (NotificationTray::isDue(each) && tray().handedOut.insert(each.id).second) {
            due.push_back(each);
        }
    }
    return due;
}
