/*
 * Checks how the troubleshooter deals with a payment store that is ready, not yet started or
 * unable to start. A test that wants a ready store offers a product, calls init() and runs two
 * frames. The log is read through takeLines(), which remembers how far it has read, so a call just
 * before the mend drops the lines of the set-up.
 */
#include "backend/online_troubleshoot.h"
#include "services/store/payment_provider.h"
#include "support/services_test.h"

namespace {

using testing::ElementsAre;

class OnlineTroubleshootTest : public ServicesTest {
protected:
    static PaymentProvider& store() { return PaymentProvider::Instance(); }

    static void offerGems() {
        store().addProduct("gems", InAppProduct::create(Decimal::fromCents(499), "USD"));
    }

    bool tryFix() { return await(OnlineTroubleshoot::tryFixOnlineIssue()); }

    /// The lines logged since the last call, and the troubleshooter's alone.
    std::vector<std::string> takeLines() {
        std::vector<std::string> lines;
        for (std::size_t i = seen_; i < loggedLines().size(); ++i) {
            const std::string& line = loggedLines()[i];
            if (line.starts_with("[OnlineTroubleshoot]") || line.starts_with("[Purchasing]")) {
                lines.push_back(line);
            }
        }
        // Lines from other sources are passed over for good too, so the next call starts at what
        // is logged from here on.
        seen_ = loggedLines().size();
        return lines;
    }

private:
    std::size_t seen_ = 0;
};

TEST_F(OnlineTroubleshootTest, AReadyStoreIsLeftAlone) {
    offerGems();
    store().init();
    runFrames(2);
    takeLines();

    EXPECT_TRUE(tryFix());
    // The exact list also rules out a "[Purchasing]" line between the two.
    EXPECT_THAT(takeLines(), ElementsAre("[OnlineTroubleshoot] Trying to resolve issues: ",
                                         "[OnlineTroubleshoot] All issues resolved"));
}

TEST_F(OnlineTroubleshootTest, AStoreThatIsNotReadyIsStartedAgain) {
    offerGems();
    EXPECT_TRUE(tryFix());
    EXPECT_TRUE(store().isSupported());
}

TEST_F(OnlineTroubleshootTest, AStoreThatCannotStartStaysTheIssue) {
    // No product is offered here, so the store does not become ready and the issue remains.
    EXPECT_FALSE(tryFix());
    EXPECT_THAT(takeLines(),
                testing::Contains("[OnlineTroubleshoot] Remaining issues: StoreLoaded "));
}

TEST_F(OnlineTroubleshootTest, AStoreReadyByTheMendIsNotStartedAndTheTicketStaysOpen) {
    offerGems();
    store().init();
    runFrames(2);
    const Ref<IssueTicket> ticket = makeRef<IssueTicket>();
    // The ticket names an issue that the ready store no longer has.
    ticket->reject(OnlineIssue::StoreLoaded);
    takeLines();

    EXPECT_FALSE(await(OnlineTroubleshoot::resolveIssues(ticket)));
    EXPECT_THAT(takeLines(),
                ElementsAre("[OnlineTroubleshoot] Trying to resolve issues: StoreLoaded ",
                            "[OnlineTroubleshoot] Remaining issues: StoreLoaded "));
    // A store that needed no start does not settle the ticket: the issue stays open, and the call
    // above gives false although the store works.
    EXPECT_FALSE(ticket->isResolved(OnlineIssue::StoreLoaded));
}

} // namespace
