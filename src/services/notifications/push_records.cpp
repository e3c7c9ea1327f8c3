/*
 * Converts the push records to and from JSON, and finds the storage entry of a category. The keys
 * written here are the ones read back, from stored data and from notifications already on the
 * device, so both directions must change together.
 */
#include "services/notifications/push_records.h"

#include "core/json/json.h"

JSONObject PushPayload::toJSON() const {
    return {{"category", category}, {"variant", variant}};
}

std::optional<PushPayload> PushPayload::readPayload(std::string_view text) {
    const JSONObject json = text.empty() ? JSONObject() : JSONObject(text);
    const std::optional<std::string> category = json.getString("category");
    const std::optional<std::string> variant = json.getString("variant");
    if (!category || !variant) {
        return std::nullopt;
    }
    return PushPayload{*category, *variant};
}

JSONObject OfflinePushScheduledPush::toJSON() const {
    return {{"pushCategory", pushCategory}, {"pushIds", pushIds}};
}

void OfflinePushScheduledPush::fromJSON(const JSONObject& json) {
    json.read("pushCategory", pushCategory).read("pushIds", pushIds);
}

// A linear search keeps one entry for each category. Use the reference at once: adding another
// category may move the entries and leave it dangling.
OfflinePushScheduledPush& OfflinePushStorage::getOrCreate(const PushId& pushId) {
    for (OfflinePushScheduledPush& push : pushes) {
        if (push.pushCategory == pushId.pushCategory) {
            return push;
        }
    }
    return pushes.emplace_back(pushId.pushCategory);
}

JSONObject OfflinePushStorage::toJSON() const {
    return {{"pushes", pushes}};
}

void OfflinePushStorage::fromJSON(const JSONObject& json) {
    json.read("pushes", pushes);
}
