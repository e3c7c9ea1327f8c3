#pragma once

#include "core/storage/secured_key_value.h"
#include "core/timer/each_second.h"
#include "framework/time/backend_time_manager.h"
#include "platform/device/data_folder.h"
#include "platform/device/preferences.h"
#include "platform/stand_ins/analytics_journal.h"
#include "platform/stand_ins/stand_ins.h"
#include "services/bridge/arbor_sdk.h"
#include "services/bridge/sdk_callbacks.h"
#include "support/screen_test.h"

#include <gmock/gmock.h>

/// The fixture of tests that talk to the outside services: a data folder and a working bridge.
class ServicesTest : public ScreenTest {
protected:
    ServicesTest() {
        Preferences::open(preferencesPath());
        startProcess();
    }
    ~ServicesTest() override { reset(); }

    /// Loses all that is in memory, and keeps the data folder.
    void restartProcess() {
        Preferences::close();
        reset();
        Preferences::open(preferencesPath());
        startProcess();
    }

    /// What the analytics services have received, as "service: event", or "service: method".
    static std::vector<std::string> received(std::string_view onlyService = {}) {
        std::vector<std::string> lines;
        for (const JSONObject& entry : AnalyticsJournal::read()) {
            const auto service = entry.get<std::string>("service");
            const auto method = entry.get<std::string>("method");
            const std::string what = entry.get<JSONObject>("arguments").getString("event", method);
            if (onlyService.empty() || service == onlyService) {
                lines.push_back(onlyService.empty() ? service + ": " + what : what);
            }
        }
        return lines;
    }
    static JSONObject lastReceived() { return AnalyticsJournal::read().back(); }

private:
    std::string preferencesPath() const { return folder_.path() + "/kept.sqlite"; }

    static void startProcess() {
        EachSecond::Instance();
        BackendTimeManager::startWithoutBackend();
        SecuredKeyValue::init("installation");
        ArborSdk::init();
        SdkCallbacks::init();
    }

    TemporaryDataFolder folder_;
};
