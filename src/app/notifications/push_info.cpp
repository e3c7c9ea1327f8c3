/*
 * Turns a notification from translation keys into text that is ready to show, and moves such a
 * text to and from JSON. Both JSON directions use the same four keys, so a key has to change in
 * both.
 */
#include "app/notifications/push_info.h"

#include "core/json/json.h"
#include "core/text/plural.h"
#include "core/text/translation.h"
#include "platform/base/strings.h"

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
    if (pluralText.empty()) {
        // The variant id doubles as the data handed back on opening.
        return {variantId, Translation::_(title, placeholders), Translation::_(text, placeholders),
                variantId};
    }
    const std::string* count = replacements.find("count");
    // A missing or non-numeric "count" chooses the plural form for 0; "3" chooses the one for 3.
    const long long number = count ? Strings::parseInt(*count).value_or(0) : 0;
    return {variantId, Translation::_(title, placeholders),
            Translation::plural(text, pluralText, number, placeholders), variantId};
}
