#pragma once

#include "framework/remote_config/remote_config_manager.h"

/// The game's side of the remote configuration's A/B tests: who is new, and what is reported.
class RemoteAbTestRunner : public Object, public IRemoteAbTestRunner {
public:
    static void reportAbTest(const std::string& testId, const std::string& variantId);

    bool isNewPlayer() const override;
    void onNewTestStart(const RemoteAbTest& test, const std::string& variantId) override;
    void onTestContinue(const RemoteAbTest& test, const std::string& variantId) override;
};
