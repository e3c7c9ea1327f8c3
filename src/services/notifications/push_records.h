#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class JSONObject;

/// Names one notification of the game's catalog, such as "fullEnergy".
struct PushId {
    std::string pushCategory;
};

struct PushDisplayVariant {
    std::string variantId;
    std::string title;
    std::string text;
};

/// When a notification is delivered, in milliseconds of the device's clock.
struct PushDeliveryConfig {
    std::int64_t firstPushTime = 0;
    int totalPushes = 1;
    std::int64_t repeatInterval = 0;
};

/// A notification with the texts from which each delivery draws one.
struct OfflinePushInfo {
    PushId pushId;
    std::vector<PushDisplayVariant> variants;
};

/// What travels inside a notification, and comes back when it opens the game.
struct PushPayload {
    /// Nothing for a text that is not a whole payload.
    static std::optional<PushPayload> readPayload(std::string_view text);
    JSONObject toJSON() const;

    std::string category;
    std::string variant;
};

/// One delivery.
struct SinglePushInfo {
    PushPayload createPayload() const { return {pushId.pushCategory, text.variantId}; }

    PushDisplayVariant text;
    PushId pushId;
    std::int64_t deliveryTime = 0;
    /// The platform's id, known only for the notification that opened the game.
    std::optional<std::string> systemId;
};

/// The platform's ids of the deliveries that were scheduled for one notification.
struct OfflinePushScheduledPush {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
    bool operator==(const OfflinePushScheduledPush&) const = default;

    std::string pushCategory;
    std::vector<std::string> pushIds;
};

/// What is scheduled, kept so that it can be cancelled after a restart.
struct OfflinePushStorage {
    OfflinePushScheduledPush& getOrCreate(const PushId& pushId);
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
    bool operator==(const OfflinePushStorage&) const = default;

    std::vector<OfflinePushScheduledPush> pushes;
};
