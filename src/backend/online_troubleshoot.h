#pragma once

#include "platform/base/named_enum.h"
#include "platform/base/object.h"
#include "platform/base/ordered.h"
#include "platform/base/task.h"

#include <string>
#include <vector>

/// Something that can be wrong with the game's online services.
NAMED_ENUM(OnlineIssue, StoreLoaded);

/// What the checks found: for each issue looked at, whether it is fine (or was mended). An issue
/// that is absent was never checked.
class IssueTicket : public Object {
public:
    void resolve(OnlineIssue issue) { addResult(issue, true); }
    void reject(OnlineIssue issue) { addResult(issue, false); }
    void addResult(OnlineIssue issue, bool resolved) { issuesResolution_.set(issue, resolved); }
    /// False for an issue never checked.
    bool isResolved(OnlineIssue issue) const { return issuesResolution_.valueOr(issue, false); }
    bool hasUnresolvedIssues() const;
    /// The names of the open issues, each followed by a space, in the order they were checked.
    std::string getUnresolvedListDebug() const;

private:
    OrderedMap<OnlineIssue, bool> issuesResolution_;
};

/// A check or a mend, which works on the ticket.
using IssueTicketAsyncFunction = Task<void> (*)(Ref<IssueTicket> ticket);

/// Finds and mends what may be wrong with the game's online services, before a failed purchase is
/// tried again.
namespace OnlineTroubleshoot {

/// Tells whether no issue is left.
Task<bool> tryFixOnlineIssue();

/// Runs the checks on a new ticket.
Task<Ref<IssueTicket>> indetifyIssues();
/// Runs the mends on the ticket; tells whether no issue is left.
Task<bool> resolveIssues(Ref<IssueTicket> ticket);
/// Runs the steps one after another.
Task<void> runTicketProcessingList(Ref<IssueTicket> ticket,
                                   std::vector<IssueTicketAsyncFunction> steps);

} // namespace OnlineTroubleshoot

/// How the troubleshooter sees the store.
namespace StoreConnector {

bool isStoreLoadedAndReady();
/// Starts the store again unless it is ready, or the ticket says so.
Task<void> resolveIssue(Ref<IssueTicket> ticket);

} // namespace StoreConnector
