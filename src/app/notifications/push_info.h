#pragma once

#include "platform/base/ordered.h"

#include <cstdint>
#include <string>
#include <vector>

class JSONObject;

/// The values of the placeholders in a text, by name.
using TextReplacements = OrderedMap<std::string, std::string>;

/// One text of a notification, translated and ready to show.
struct NotificationContent {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::string variantId;
    std::string title;
    std::string text;
    /// Handed back when the player opens the notification.
    std::string data;
};

/// One text of a notification, as translation keys.
struct VariantInfo {
    NotificationContent assembleContent(const TextReplacements& replacements) const;

    std::string variantId;
    std::string title;
    std::string text;
    /// The key of the text's plural, if it counts: the replacement "count" chooses between them.
    std::string pluralText;
};

/// When a notification is delivered, in milliseconds from the moment of scheduling.
struct PushInfoParams {
    std::int64_t firstPushInterval = 0;
    std::int64_t repeatInterval = 0;
    /// The deliveries in all; 0 means one too.
    int repeatTimes = 0;
};

/// A notification of the catalog.
struct PushInfo {
    std::vector<VariantInfo> unnamedVariants;
    /// Only for a player who has a name.
    std::vector<VariantInfo> namedVariants;
    PushInfoParams pushInfoParams;
    TextReplacements textReplacements;
};
