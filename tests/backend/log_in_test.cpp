/*
 * Breaks a log-in partway by throwing from a log listener, then checks that the game recovers. The
 * request holds a queued grant of 8 crystals when the fault strikes. The grant must go back to the
 * queue, the error must lead to a pop-up, and a tap there must let the same log-in task finish.
 * After a last sync nothing may be left undelivered, and the balance shows whether the grant was
 * lost or applied twice.
 */
#include "backend/auth/api_loading.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/player.h"
#include "core/loading/loading_task.h"
#include "core/loading/loading_task_v2.h"
#include "core/text/translation.h"
#include "economy/wallet/wallet_actions.h"
#include "popups/ui/terms_of_service.h"
#include "support/economy_test.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Throws once, from the line that logs the answer to a request, while that request still holds
/// the queue's actions.
class ThrowOnAnswer : private Log::Listener {
public:
    explicit ThrowOnAnswer(std::string endpoint) : endpoint_(std::move(endpoint)) {
        Log::attach(*this);
    }
    // Taken off the log here, or the log could go on calling an object that is gone.
    ~ThrowOnAnswer() { Log::detach(*this); }

    bool hasThrown() const { return hasThrown_; }

private:
    void onLogged(Log::Level, std::string_view line) override {
        if (!hasThrown_ && line.starts_with("[BackendClient]") &&
            line.ends_with("Success (" + endpoint_ + ")")) {
            // Set before the throw, as nothing after it runs; a later answer from the same
            // endpoint then passes.
            hasThrown_ = true;
            throw std::runtime_error("Broken in the middle of a log-in");
        }
    }

    std::string endpoint_;
    bool hasThrown_ = false;
};

class LogInTest : public EconomyTest {
protected:
    static Task<void> logIn() {
        // The pop-up waits for the texts.
        return LoadingTasksExtensions::executeTask(LoadingTaskV2::create(
            "log in again", {LoadingTaskV2::finish(Translation::loadingRequirement),
                             LoadingTaskV2::create("auth", ApiLoading::performApiAuth)}));
    }
    static ApiPendingActions& queue() { return ApiPendingActions::Instance(); }
};

TEST_F(LogInTest, AnExceptionInALogInGivesBackItsActionsAndCountsAsAFailure) {
    // The log-in's prompts wait for the terms.
    EnsureTermsOfServiceRoute::saveConsent();
    const int crystals = player().coreData.crystals;
    queue().addAction(
        makeRef<AddCrystalsAction>(8, GrantSource{"MergePickFromBoard", "crystal-item:4"}));
    // The lambda ends the fault's life before the retry, but hands out the running task so that it
    // can be awaited later.
    const Task<void> loggedIn = [&] {
        const ThrowOnAnswer fault("/api/authenticate/");
        const Task<void> task = logIn();
        runFor(2);
        EXPECT_TRUE(fault.hasThrown());
        return task;
    }();

    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Broken in the middle of a log-in")));
    EXPECT_FALSE(queue().isRequestInProcess());
    // The action held by the broken request is back in the queue; a lost one would read 0.
    EXPECT_EQ(queue().undeliveredCount(), 1);
    EXPECT_EQ(settledPopUp().sceneObject().name(), "NoInternetPopUp");
    tapInPopUp("continueButton");
    await(loggedIn);

    sync();
    EXPECT_EQ(queue().undeliveredCount(), 0);
    EXPECT_EQ(player().coreData.crystals, crystals + 8);
}

} // namespace
