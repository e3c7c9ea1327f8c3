#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class JSONObject;

struct NotificationChannel {
    enum class Importance { Low = 2, Default = 3, High = 4 };

    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
};

struct LocalNotification {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::string title;
    std::string text;
    std::string group;
    /// Handed back when it opens the game.
    std::string intentData;
    /// On the device's clock, in milliseconds.
    std::int64_t fireTime = 0;
    /// Given by the centre.
    int id = 0;
};

/// Stands in for the phone's local notifications: it keeps them with their due times, across
/// restarts. What comes due while the game runs is handed to whoever shows it; what comes due
/// while it is closed is shown nowhere.
namespace NotificationCenter {

void registerChannel(const NotificationChannel& channel);
/// Answers the notification's id. Throws for a channel that was not registered.
int send(LocalNotification notification, const std::string& channelId);
void cancel(int id);
/// The one from which the player opened the game, if any.
std::optional<LocalNotification> lastNotificationIntent();

/// Those that are not yet due, in the order sent.
std::vector<LocalNotification> scheduled();
/// Those that came due while the game ran, since the last call: each is handed out once.
std::vector<LocalNotification> takeNewlyDue();

} // namespace NotificationCenter
