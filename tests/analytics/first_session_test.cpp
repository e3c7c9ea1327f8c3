/*
 * Checks which steps of a player's first session are reported, in what order and with what
 * duration, also across a restart of the process. The steps go out through the Firebase provider
 * and are read back from the analytics journal as lines of id, name and duration.
 */
#include "analytics/first_session.h"
#include "services/analytics/providers/statistics2_firebase.h"
#include "services/analytics/statistics2.h"
#include "support/services_test.h"

namespace {

using namespace FirstSessionEvent;
using FirstSession::logFirstSessionStep;
using testing::ElementsAre;

class FirstSessionTest : public ServicesTest {
protected:
    static void start() {
        Statistics2::addProvider(makeRef<Statistics2_Firebase>());
        FirstSession::init();
    }

    static std::vector<std::string> steps() {
        std::vector<std::string> lines;
        for (const JSONObject& entry : AnalyticsJournal::read()) {
            const auto step = entry.get<JSONObject>("parameters");
            // Other events share the journal. Those without a stepDuration are left out.
            if (step.hasKey("stepDuration")) {
                lines.push_back(fmt::format("{} {} {}", step.getInt("stepId"),
                                            step.getString("stepName", ""),
                                            step.getInt("stepDuration")));
            }
        }
        return lines;
    }
};

TEST_F(FirstSessionTest, EachStepIsReportedOnceAsDoneOrSkipped) {
    start();
    logFirstSessionStep(OpenGame);
    // Reported as 1200, so the duration is cut down to whole hundreds of milliseconds. A step with
    // no measured predecessor has -1, as OpenGame does.
    Clock::advance(1290);
    logFirstSessionStep(InitialDialog_DialogStart);
    // Jumping from step 2 to step 4 also reports the gap, as "3 SkippedTo_4".
    logFirstSessionStep(MergeScene_StartLoading);

    restartProcess();
    start();
    // Progress outlives the restart: neither this repeated step nor the dialog's end, logged after
    // step 4, adds a line.
    logFirstSessionStep(OpenGame);
    logFirstSessionStep(InitialDialog_DialogFinished);
    logFirstSessionStep(HowToPlay_TutorialStarted);

    EXPECT_THAT(steps(),
                ElementsAre("1 OpenGame -1", "2 InitialDialog_DialogStart 1200", "3 SkippedTo_4 -1",
                            "4 MergeScene_StartLoading -1", "5 HowToPlay_TutorialStarted -1"));

    // Reaching this step closes the first session, although many steps before it were never
    // logged.
    logFirstSessionStep(Task9_Start);
    EXPECT_TRUE(FirstSession::isFirstSessionFinished());
    EXPECT_EQ(received("firebase").back(), "first_session_completed");
}

} // namespace
