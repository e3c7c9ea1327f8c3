#pragma once

#include "services/analytics/event_table_provider.h"

/// Sends every report as a named event, in lower case with underscores.
class Statistics2_Firebase : public EventTableProvider {
public:
    Statistics2_Firebase();

    void setUserData(const StatisticsUserData& data) override;
    void setCustomValue(const std::string& key, const StatisticsParameters::Value& value) override;

private:
    void sendEvent(const std::string& name, const StatisticsParameters& parameters) override;

    bool isPlayerIdSet_ = false;
};
