#pragma once

#include "framework/patterns/manager.h"
#include "framework/remote_config/remote_config_package.h"

/// The game's part in A/B tests.
class IRemoteAbTestRunner {
public:
    virtual ~IRemoteAbTestRunner() = default;

    virtual bool isNewPlayer() const = 0;
    virtual void onNewTestStart(const RemoteAbTest& test, const std::string& variantId) = 0;
    /// Heard once a process for every test that the player is assigned to, new ones included.
    virtual void onTestContinue(const RemoteAbTest& test, const std::string& variantId) = 0;
};

/// Where the player stands in a rollout that is opened to a growing share of players.
struct StagedRolloutStatus {
    RemoteAbTest test;
    /// From 0 to 99.
    int rolloutSegment = 0;

    const RemoteAbTestVariant& variant() const { return test.variants.front(); }
    bool isActive() const { return test.maxAudience >= rolloutSegment; }
};

/// Holds the remote configuration, and the player's lasting assignments to its tests and rollouts.
/// Values are read through `RemoteConfig`.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
public:
    /// Empty until the first authenticate reply.
    const RemoteConfigPackage& remoteConfig() const { return remoteConfig_; }
    void setRemoteConfig(RemoteConfigPackage package) { remoteConfig_ = std::move(package); }
    std::vector<RemoteConfigEntry> getRemoteConfigEntries() const;

    /// Null when the line is missing or of another type. Logs nothing.
    const RemoteConfigLine* getLineOfType(std::string_view id, std::string_view key,
                                          RemoteConfigDataType type) const;
    /// Whether there is an integer line other than 0. Logs nothing.
    bool hasInt(std::string_view id, std::string_view key) const;

    /// Applies the player's variants to the package. The first call of a process also makes the
    /// assignments that are due and reports them to the runner.
    Task<void> initAbTests(Ref<IRemoteAbTestRunner> runner);
    bool isAbTestsActive() const { return static_cast<bool>(testRunner_); }

    std::vector<std::string> getActiveTests() const;
    bool isTestActive(const std::string& testId) const;
    /// "skip" for a player who was drawn to stay out.
    std::optional<std::string> getTestVariant(const std::string& testId) const;
    const RemoteAbTestVariant* getTestVariantInfo(const std::string& testId) const;
    const std::vector<StagedRolloutStatus>& stagedRollouts() const { return stagedRollouts_; }
    void stopTest(const std::string& testId);

private:
    /// The saved assignments.
    struct ActiveTestHolder {
        OrderedMap<std::string, std::string> activeTests;
        OrderedMap<std::string, int> activeRollouts;

        JSONObject toJSON() const;
        void fromJSON(const JSONObject& json);
    };

    void assignTests();
    void startTest(const RemoteAbTest& test);
    void assignRollouts();
    void applyTest(const RemoteAbTest& test);
    void applyRollouts();
    void save() const;

    RemoteConfigPackage remoteConfig_;
    Ref<IRemoteAbTestRunner> testRunner_;
    ActiveTestHolder assignments_;
    std::vector<StagedRolloutStatus> stagedRollouts_;
};
