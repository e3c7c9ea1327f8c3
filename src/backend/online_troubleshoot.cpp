/*
 * Checks the online services and tries to mend what fails. One run makes a new ticket, passes it
 * through the checks in `tests` and then through `issueResolvers`. The ticket is all that the
 * steps share: a check records its finding there, and a resolver reads it and marks what it has
 * mended. The run succeeds when no entry is left false.
 */
#include "backend/online_troubleshoot.h"

#include "platform/base/log.h"
#include "services/store/payment_provider.h"

namespace {

Task<void> checkStoreConnection(Ref<IssueTicket> ticket) {
    ticket->addResult(OnlineIssue::StoreLoaded, StoreConnector::isStoreLoadedAndReady());
    return completedTask();
}

Task<void> resolveStoreConnection(Ref<IssueTicket> ticket) {
    return StoreConnector::resolveIssue(std::move(ticket));
}

// The two lists are not paired: the resolvers run whatever the checks found, so a new one must
// itself ask the ticket whether there is anything to mend.
const std::vector<IssueTicketAsyncFunction> tests = {checkStoreConnection};
const std::vector<IssueTicketAsyncFunction> issueResolvers = {resolveStoreConnection};

} // namespace

// A ticket without entries has nothing unresolved, so it counts as mended.
bool IssueTicket::hasUnresolvedIssues() const {
    for (const auto& [issue, resolved] : issuesResolution_) {
        if (!resolved) {
            return true;
        }
    }
    return false;
}

std::string IssueTicket::getUnresolvedListDebug() const {
    std::string names;
    for (const auto& [issue, resolved] : issuesResolution_) {
        if (!resolved) {
            names += enumName(issue) + " ";
        }
    }
    return names;
}

Task<bool> OnlineTroubleshoot::tryFixOnlineIssue() {
    const Ref<IssueTicket> ticket = co_await indetifyIssues();
    co_return co_await resolveIssues(ticket);
}

Task<Ref<IssueTicket>> OnlineTroubleshoot::indetifyIssues() {
    const Ref<IssueTicket> ticket = makeRef<IssueTicket>();
    co_await runTicketProcessingList(ticket, tests);
    co_return ticket;
}

Task<bool> OnlineTroubleshoot::resolveIssues(Ref<IssueTicket> ticket) {
    Log::info("[OnlineTroubleshoot] Trying to resolve issues: {}",
              ticket->getUnresolvedListDebug());
    co_await runTicketProcessingList(ticket, issueResolvers);
    if (ticket->hasUnresolvedIssues()) {
        Log::info("[OnlineTroubleshoot] Remaining issues: {}", ticket->getUnresolvedListDebug());
    } else {
        Log::info("[OnlineTroubleshoot] All issues resolved");
    }
    co_return !ticket->hasUnresolvedIssues();
}

// The ticket and the list come by value, so that the coroutine still holds them after each wait. A
// step starts only when the one before has ended, and sees the ticket as that one left it.
Task<void>
OnlineTroubleshoot::runTicketProcessingList(Ref<IssueTicket> ticket,
                                            std::vector<IssueTicketAsyncFunction> steps) {
    for (const IssueTicketAsyncFunction step : steps) {
        co_await step(ticket);
    }
}

bool StoreConnector::isStoreLoadedAndReady() {
    return PaymentProvider::Instance().isSupported();
}

Task<void> StoreConnector::resolveIssue(Ref<IssueTicket> ticket) {
    // A store that came up meanwhile is left alone, although the ticket still holds the issue.
    if (ticket->isResolved(OnlineIssue::StoreLoaded) || isStoreLoadedAndReady()) {
        co_return;
    }
    // `init` answers through a callback, which `whenCalled` turns into something to wait for. On
    // false the entry stays as the check left it.
    if (co_await whenCalled<bool>([](auto done) { PaymentProvider::Instance().init(done); })) {
        ticket->resolve(OnlineIssue::StoreLoaded);
    }
}
