/*
 * Draws a debug page for the remote configuration and the player's part in its tests. Each drawing
 * asks the manager afresh, so the page keeps only the chosen test and the state of one toggle.
 * Apart from the button that stops a test, it only reads.
 */
#include "core/debug/game_test_widget.h"
#include "framework/remote_config/remote_config_manager.h"

#include <fmt/core.h>

namespace {

std::string describe(const RemoteConfigLine& line) {
    switch (line.dataType) {
    case RemoteConfigDataType::Integer:
        return fmt::format("{} (int)", line.intValue);
    case RemoteConfigDataType::String:
        return line.stringValue + " (string)";
    case RemoteConfigDataType::Float:
        return fmt::format("{} (float)", line.floatValue());
    case RemoteConfigDataType::DeviceDate: {
        // A date that cannot be read is shown as a default CivilTime instead of breaking the page.
        const CivilTime date = line.dateValue().value_or(CivilTime());
        // The month comes first and short numbers are padded: month 7, day 3, at 9:05 starts with
        // "07/03/" and ends with "09:05 (DateTime)".
        return fmt::format("{:02}/{:02}/{} {:02}:{:02} (DateTime)", date.month, date.day, date.year,
                           date.hour, date.minute);
    }
    default:
        return fmt::format("??? ({})", enumName(line.dataType));
    }
}

/// Shows the player's A/B variants and rollouts, and the remote configuration.
class RemoteAbTestsGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Remote AB tests"; }
    bool isActive() const override { return parent().isPlaying() && manager().isAbTestsActive(); }

    void drawWidget() override {
        // This is a copy of the ids, so stopping a test further down does not disturb the list in
        // use. The stopped test leaves the page at the next drawing.
        const std::vector<std::string> tests = manager().getActiveTests();
        Label("Active Tests", StyleBoldLabel);
        for (const std::string& test : tests) {
            // A player who was drawn out of a test still has an entry, shown with the variant
            // "skip".
            Label("- " + test + ": " + manager().getTestVariant(test).value_or(""));
        }
        if (!tests.empty()) {
            drawChosenTest(tests);
        }

        Header("Remote config");
        showRemoteConfig_ = Toggle("Show Config", showRemoteConfig_);
        if (showRemoteConfig_) {
            drawLines(manager().getRemoteConfigEntries());
        }

        Label("Active Rollouts", StyleBoldLabel);
        for (const StagedRolloutStatus& rollout : manager().stagedRollouts()) {
            Label(fmt::format("- [{}] {} stage {} / {}", rollout.isActive() ? "True" : "False",
                              rollout.test.testId, rollout.rolloutSegment,
                              rollout.test.maxAudience));
        }
    }

private:
    static RemoteConfigManager& manager() { return RemoteConfigManager::Instance(); }

    void drawChosenTest(const std::vector<std::string>& tests) {
        Label("Test info", StyleBoldLabel);
        testToStop_ = Dropdown("Test", testToStop_, tests);
        // The button is called before the check for a choice, because the call also draws it; the
        // other way round it would vanish while nothing is chosen.
        if (Button("Stop " + testToStop_) && !testToStop_.empty()) {
            manager().stopTest(testToStop_);
        }
        Label("Config", StyleBoldLabel);
        // Just after a stop the assignment is gone, so this finds nothing and "<Missing>" appears
        // in the same drawing.
        if (const RemoteAbTestVariant* variant = manager().getTestVariantInfo(testToStop_)) {
            drawLines(variant->entries);
        } else {
            Label("<Missing>");
        }
    }

    void drawLines(const std::vector<RemoteConfigEntry>& entries) {
        // Lines are counted, not entries, since entries without lines would otherwise leave the
        // section blank.
        bool isAnyLine = false;
        for (const RemoteConfigEntry& entry : entries) {
            for (const auto& [key, line] : entry.configLines) {
                Label(fmt::format("{}/{}: {}", entry.id, key, describe(line)));
                isAnyLine = true;
            }
        }
        if (!isAnyLine) {
            Label("<Nothing>");
        }
    }

    std::string testToStop_;
    bool showRemoteConfig_ = false;
};

} // namespace

REGISTER_GAME_TEST_WIDGET(RemoteAbTestsGameTest, 1);
