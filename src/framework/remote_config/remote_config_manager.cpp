/*
 * Lays the player's A/B variants and staged rollouts over the remote configuration, and answers
 * lookups in the result. The first initAbTests reads the saved assignments, brings them in line
 * with the package's tests and applies them; while the tests are active, later calls only apply
 * them again. assignments_ holds what was drawn for the player and is saved after each change,
 * while remoteConfig_ holds the values that the variants alter. Rollouts are applied after the
 * tests in both cases.
 */
#include "framework/remote_config/remote_config_manager.h"

#include "core/storage/secured_key_value.h"
#include "core/util/u_random.h"
#include "platform/base/lists.h"

namespace {

constexpr const char* STORAGE_KEY = "remote.ab-tests";
constexpr const char* NOT_IN_TEST = "skip";

bool canStartTest(const RemoteAbTest& test, bool isNewPlayer) {
    // A test without variants must stop here, as startTest picks a random element of that list.
    if (test.maxAudience == 0 || test.variants.empty()) {
        return false;
    }
    // A staged rollout passes neither condition, so it never enters activeTests; assignRollouts
    // deals with it separately.
    return test.audience == AbTestAudience::AllPlayers ||
           (test.audience == AbTestAudience::NewPlayersOnly && isNewPlayer);
}

bool isRollout(const RemoteAbTest& test) {
    return test.audience == AbTestAudience::StagedRollout && test.variants.size() == 1;
}

int drawSegment() {
    return Random::shared().range(0, 100);
}

} // namespace

// These two short keys are the saved format and must match those in fromJSON. Under a new name,
// assignments saved earlier would not be found and would be drawn again.
JSONObject RemoteConfigManager::ActiveTestHolder::toJSON() const {
    return {{"at", activeTests}, {"ar", activeRollouts}};
}

void RemoteConfigManager::ActiveTestHolder::fromJSON(const JSONObject& json) {
    json.read("at", activeTests).read("ar", activeRollouts);
}

std::vector<RemoteConfigEntry> RemoteConfigManager::getRemoteConfigEntries() const {
    std::vector<RemoteConfigEntry> entries;
    for (const auto& [id, entry] : remoteConfig_.entries) {
        entries.push_back(entry);
    }
    return entries;
}

const RemoteConfigLine* RemoteConfigManager::getLineOfType(std::string_view id,
                                                           std::string_view key,
                                                           RemoteConfigDataType type) const {
    const RemoteConfigEntry* entry = remoteConfig_.entries.find(std::string(id));
    const RemoteConfigLine* line = entry ? entry->configLines.find(std::string(key)) : nullptr;
    // A line of another type is treated like a missing one. The result is no copy but points at
    // the found line, so use it at once rather than keep it.
    return line && line->dataType == type ? line : nullptr;
}

bool RemoteConfigManager::hasInt(std::string_view id, std::string_view key) const {
    const RemoteConfigLine* line = getLineOfType(id, key, RemoteConfigDataType::Integer);
    return line && line->intValue != 0;
}

Task<void> RemoteConfigManager::initAbTests(Ref<IRemoteAbTestRunner> runner) {
    if (isAbTestsActive()) {
        // A re-authentication has installed a package that knows nothing of the assignments.
        for (const RemoteAbTest& test : remoteConfig_.activeTests) {
            applyTest(test);
        }
    } else {
        // The runner must be in place before assignTests, which asks it about the player and
        // reports each test to it.
        testRunner_ = runner;
        const auto saved = co_await SecuredKeyValue::readAsync<ActiveTestHolder>(STORAGE_KEY);
        assignments_ = saved.value_or(ActiveTestHolder());
        assignTests();
        assignRollouts();
    }
    applyRollouts();
}

void RemoteConfigManager::assignTests() {
    const bool isNewPlayer = testRunner_->isNewPlayer();
    // Finished tests go first, so that their old assignments are gone before the loop below
    // applies what remains.
    for (const std::string& testId : remoteConfig_.finishedTests) {
        stopTest(testId);
    }
    for (const RemoteAbTest& test : remoteConfig_.activeTests) {
        // Being new matters only for the start: a player who already has a variant keeps it after
        // ceasing to be new.
        if (!isTestActive(test.testId) && canStartTest(test, isNewPlayer)) {
            startTest(test);
        }
        // This also runs for a test started a moment ago, so the runner hears of its start and
        // then of its continuation. Those left out with "skip" are reported too.
        if (const std::optional<std::string> variantId = getTestVariant(test.testId)) {
            applyTest(test);
            testRunner_->onTestContinue(test, *variantId);
        }
    }
}

void RemoteConfigManager::startTest(const RemoteAbTest& test) {
    // With a maxAudience of 30, a draw of 12 gets a random variant and a draw of 57 gets "skip".
    // Saving "skip" as well makes the test count as assigned, so the player is not drawn again at
    // the next start.
    const std::string variantId = drawSegment() <= test.maxAudience
                                      ? URandom::getArrayRandomElement(test.variants).variantId
                                      : NOT_IN_TEST;
    assignments_.activeTests.set(test.testId, variantId);
    save();
    testRunner_->onNewTestStart(test, variantId);
}

void RemoteConfigManager::assignRollouts() {
    for (const RemoteAbTest& test : remoteConfig_.activeTests) {
        // The number is drawn once and kept, so the player stays in the same segment when the
        // package changes the rollout's stage.
        if (isRollout(test) && !assignments_.activeRollouts.contains(test.testId)) {
            assignments_.activeRollouts.set(test.testId, drawSegment());
            save();
        }
    }
}

void RemoteConfigManager::applyTest(const RemoteAbTest& test) {
    if (const RemoteAbTestVariant* variant = getTestVariantInfo(test.testId)) {
        // Callers are walking activeTests at this point, so applyVariant must not add to that list
        // or remove from it.
        remoteConfig_.applyVariant(*variant);
    }
}

void RemoteConfigManager::applyRollouts() {
    // The list is rebuilt from nothing, since a second run would otherwise show each rollout
    // twice.
    stagedRollouts_.clear();
    for (const RemoteAbTest& test : remoteConfig_.activeTests) {
        const int* segment = assignments_.activeRollouts.find(test.testId);
        if (!segment || !isRollout(test)) {
            continue;
        }
        // Rollouts that are not active for this player are listed too, which lets the debug page
        // show their stage; only active ones change the configuration.
        stagedRollouts_.push_back({test, *segment});
        if (stagedRollouts_.back().isActive()) {
            remoteConfig_.applyVariant(stagedRollouts_.back().variant());
        }
    }
}

std::vector<std::string> RemoteConfigManager::getActiveTests() const {
    std::vector<std::string> testIds;
    for (const auto& [testId, variantId] : assignments_.activeTests) {
        testIds.push_back(testId);
    }
    return testIds;
}

bool RemoteConfigManager::isTestActive(const std::string& testId) const {
    return assignments_.activeTests.contains(testId);
}

std::optional<std::string> RemoteConfigManager::getTestVariant(const std::string& testId) const {
    const std::string* variantId = assignments_.activeTests.find(testId);
    return variantId ? std::optional(*variantId) : std::nullopt;
}

const RemoteAbTestVariant*
RemoteConfigManager::getTestVariantInfo(const std::string& testId) const {
    const std::string* variantId = assignments_.activeTests.find(testId);
    const RemoteAbTest* test = Lists::findIf(
        remoteConfig_.activeTests, [&](const RemoteAbTest& each) { return each.testId == testId; });
    // Both halves are needed: the saved assignment names the variant, and the package describes
    // it. An assignment whose test has left the package gives null.
    return test && variantId ? test->getVariant(*variantId) : nullptr;
}

void RemoteConfigManager::stopTest(const std::string& testId) {
    // An id may belong to either kind, so both maps are tried, and storage is written only if one
    // of them held it. Values that a variant has already put into remoteConfig_ stay there.
    const bool wasTest = assignments_.activeTests.erase(testId);
    const bool wasRollout = assignments_.activeRollouts.erase(testId);
    if (wasTest || wasRollout) {
        save();
    }
}

void RemoteConfigManager::save() const {
    SecuredKeyValue::writeAsyncLater(STORAGE_KEY, assignments_);
}
