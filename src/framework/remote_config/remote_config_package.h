#pragma once

#include "platform/base/clock.h"
#include "platform/base/named_enum.h"
#include "platform/base/ordered.h"

#include <string>
#include <vector>

class JSONObject;

NAMED_ENUM(RemoteConfigDataType, Unknown, Integer, String, Float, DeviceDate);
NAMED_ENUM(AbTestAudience, Unknown, NewPlayersOnly, AllPlayers, StagedRollout);

/// One tuning value.
struct RemoteConfigLine {
    std::string key;
    RemoteConfigDataType dataType = RemoteConfigDataType::Unknown;
    /// A `Float` line keeps thousandths here.
    int intValue = 0;
    /// A `DeviceDate` line keeps its ISO 8601 text here.
    std::string stringValue;

    float floatValue() const;
    /// In the device's local time; nothing if the text is no date.
    std::optional<CivilTime> dateValue() const;

    void fromJSON(const JSONObject& json);
};

/// The tuning values of one feature.
struct RemoteConfigEntry {
    std::string id;
    OrderedMap<std::string, RemoteConfigLine> configLines;

    /// Takes over the other's lines, except those that would change a line's type.
    void overrideWith(const RemoteConfigEntry& other);

    void fromJSON(const JSONObject& json);
};

struct RemoteAbTestVariant {
    std::string variantId;
    std::vector<RemoteConfigEntry> entries;

    void fromJSON(const JSONObject& json);
};

/// An A/B test, or a staged rollout of its single variant.
struct RemoteAbTest {
    std::string testId;
    AbTestAudience audience = AbTestAudience::Unknown;
    /// The share of players who take part, in percent.
    int maxAudience = 0;
    std::vector<RemoteAbTestVariant> variants;

    /// Null when the test has no such variant.
    const RemoteAbTestVariant* getVariant(std::string_view variantId) const;

    void fromJSON(const JSONObject& json);
};

/// The remote configuration as an authenticate reply carries it.
struct RemoteConfigPackage {
    OrderedMap<std::string, RemoteConfigEntry> entries;
    std::vector<std::string> finishedTests;
    std::vector<RemoteAbTest> activeTests;

    RemoteConfigEntry& getOrCreate(const std::string& id);
    void applyVariant(const RemoteAbTestVariant& variant);

    void fromJSON(const JSONObject& json);
};
