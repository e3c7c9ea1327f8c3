/*
 * Turns the JSON of the remote configuration into entries of typed lines and lays test variants
 * over them. Applying a variant passes its entries through getOrCreate and overrideWith, so it can
 * add entries and lines but can't change the type of a line that exists. Lines keep raw integers
 * and texts; floats and dates are worked out when asked for.
 */
#include "framework/remote_config/remote_config_package.h"

#include "core/json/json.h"
#include "core/text/time_utils.h"
#include "platform/base/lists.h"
#include "platform/base/strings.h"

namespace {

constexpr float INT_TO_FLOAT = 0.001F;

/// What "Z" or "+02:00" adds to UTC.
std::optional<int64_t> parseZone(std::string_view zone) {
    if (zone == "Z") {
        return 0;
    }
    // Only a sign, two digits, a colon and two digits have this length, so "+02" or "+0200" gives
    // nothing.
    if (zone.size() != std::string_view("+00:00").size()) {
        return std::nullopt;
    }
    const std::optional<int> hours = Strings::parseInt(zone.substr(1, 2));
    const std::optional<int> minutes = Strings::parseInt(zone.substr(4));
    if (!hours || !minutes) {
        return std::nullopt;
    }
    // "-05:30" gives -(5 * 60 + 30), which is -330 minutes in milliseconds.
    return (zone.front() == '-' ? -1 : 1) * TimeUtilsMS::minutes(*hours * 60 + *minutes);
}

} // namespace

float RemoteConfigLine::floatValue() const {
    // An intValue of 1500 reads as 1.5.
    return static_cast<float>(intValue) * INT_TO_FLOAT;
}

std::optional<CivilTime> RemoteConfigLine::dateValue() const {
    constexpr size_t WHOLE_SECONDS_LENGTH = std::string_view("2026-03-02T10:00:00").size();
    const std::string_view text = stringValue;
    const std::optional<CivilTime> date = CivilTime::parse(text.substr(0, WHOLE_SECONDS_LENGTH));
    // The search starts behind the seconds, so the dashes of the date aren't taken for a zone, and
    // a fraction such as ".250" is passed over.
    const size_t zoneStart = text.find_first_of("Z+-", WHOLE_SECONDS_LENGTH);
    if (!date || zoneStart == text.npos) {
        // A date without a zone is taken as local time already.
        return date;
    }
    const std::optional<int64_t> zone = parseZone(text.substr(zoneStart));
    // 10:00 at "+02:00" is 08:00 UTC, hence the subtraction. An unreadable zone voids the whole
    // date.
    return zone ? std::optional(CivilTime::local(date->toUtcMs() - *zone)) : std::nullopt;
}

void RemoteConfigLine::fromJSON(const JSONObject& json) {
    json.read("key", key).read("dataType", dataType);
    json.read("intValue", intValue).read("stringValue", stringValue);
}

void RemoteConfigEntry::overrideWith(const RemoteConfigEntry& other) {
    for (const auto& [key, line] : other.configLines) {
        const RemoteConfigLine* own = configLines.find(key);
        // A String line is dropped where the entry holds an Integer under that key; a new key is
        // taken with whatever type it has.
        if (!own || own->dataType == line.dataType) {
            configLines.set(key, line);
        }
    }
}

void RemoteConfigEntry::fromJSON(const JSONObject& json) {
    json.read("key", id);
    for (const RemoteConfigLine& line : json.readArray<RemoteConfigLine>("configLines")) {
        if (!line.key.empty()) {
            configLines.set(line.key, line);
        }
    }
}

void RemoteAbTestVariant::fromJSON(const JSONObject& json) {
    json.read("variantId", variantId).read("entries", entries);
}

const RemoteAbTestVariant* RemoteAbTest::getVariant(std::string_view variantId) const {
    // The pointer leads into the variants, so it holds only while that list is unchanged.
    return Lists::findIf(variants,
                         [&](const auto& variant) { return variant.variantId == variantId; });
}

void RemoteAbTest::fromJSON(const JSONObject& json) {
    json.read("testId", testId).read("audience", audience);
    json.read("maxAudience", maxAudience).read("variants", variants);
}

RemoteConfigEntry& RemoteConfigPackage::getOrCreate(const std::string& id) {
    RemoteConfigEntry& entry = entries[id];
    // A newly made entry doesn't know its id yet.
    entry.id = id;
    return entry;
}

void RemoteConfigPackage::applyVariant(const RemoteAbTestVariant& variant) {
    for (const RemoteConfigEntry& entry : variant.entries) {
        getOrCreate(entry.id).overrideWith(entry);
    }
}

void RemoteConfigPackage::fromJSON(const JSONObject& json) {
    for (const RemoteConfigEntry& entry : json.readArray<RemoteConfigEntry>("entries")) {
        if (!entry.id.empty()) {
            entries.set(entry.id, entry);
        }
    }
    json.read("finishedTests", finishedTests).read("activeTests", activeTests);
}
