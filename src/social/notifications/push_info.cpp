/*
 * Writes and reads a notification's content under the same four JSON keys, and assembles it from a
 * variant by translating title and text with the replacements as placeholders.
 */
#include "social/notifications/push_info.h"

#include "core/json/json.h"
#include "core/text/translation.h"

JSONObject NotificationContent::toJSON() const {
    return {{"variantId", variantId}, {"title", title}, {"text", text}, {"data", data}};
}

void NotificationContent::fromJSON(const JSONObject& json) {
    json.read("variantId", variantId).read("title", title).read("text", text).read("data", data);
}

NotificationContent VariantInfo::assembleContent(const TextReplacements& replacements) const {
    std::vector<Translation::Placeholder> placeholders;
    for (const auto& [name, value] : replacements) {
        placeholders.emplace_back(name, value);
    }
    // The variant's id is used twice, as variantId and as data.
    return {variantId, Translation::_(title, placeholders), Translation::_(text, placeholders),
            variantId};
}
