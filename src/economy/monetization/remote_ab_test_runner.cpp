/*
 * Tells the remote configuration's tests whether the player is new, and sends the player's cohort
 * to analytics. A test that starts is logged through Statistics2 and then, by reportAbTest,
 * through both other analytics channels. A test that continues goes to NewAnalyticsManager alone,
 * so the start date is not sent again.
 */
#include "economy/monetization/remote_ab_test_runner.h"

#include "analytics/delta_dna_analytics.h"
#include "analytics/new_analytics_manager.h"
#include "backend/player/local_api.h"
#include "core/text/time_utils.h"
#include "economy/experience/player_experience.h"
#include "framework/time/backend_time.h"
#include "services/analytics/statistics2.h"

void RemoteAbTestRunner::reportAbTest(const std::string& testId, const std::string& variantId) {
    // The start date is the backend clock's time at this report, not a date taken from the test.
    const std::string now = TimeUtilsMS::getDateAndTimeString(BackendTime::BackendNow().timestamp);
    DeltaDnaAnalytics::logEventNoEvent("ab_cohort", {{"ab_experiment_name", testId},
                                                     {"ab_experiment_group", variantId},
                                                     {"ab_start_date", now}});
    NewAnalyticsManager::Instance().logAbCohort(testId, variantId);
}

// Needs a loaded player record. Level 1 still counts as new, level 2 no longer does.
bool RemoteAbTestRunner::isNewPlayer() const {
    // From the record: the tests start before the experience manager knows the level.
    return LocalApi::Instance().currentPlayer()->experienceInfo->level < 2;
}

void RemoteAbTestRunner::onNewTestStart(const RemoteAbTest& test, const std::string& variantId) {
    Statistics2::logEvent("AB Test Start", {{"test", test.testId}, {"variant", variantId}});
    reportAbTest(test.testId, variantId);
}

void RemoteAbTestRunner::onTestContinue(const RemoteAbTest& test, const std::string& variantId) {
    NewAnalyticsManager::Instance().logAbCohort(test.testId, variantId);
}
