#include "backend/online_troubleshoot.h"

#include "platform/base/log.h"
#include "platform/base/named_enum.h"
#include "services/store/payment_provider.h"

namespace OnlineTroubleshoot {
namespace {

NAMED_ENUM(OnlineIssue, StoreLoaded);

/// One thing that can be wrong: how to tell, and how to try to mend it.
struct Check {
    OnlineIssue issue;
    bool (*isFine)();
    Task<bool> (*resolve)();
};

bool isStoreLoadedAndReady() {
    return PaymentProvider::Instance().isSupported();
}

Task<bool> resolveStoreConnection() {
    return whenCalled<bool>([](auto done) { PaymentProvider::Instance().init(done); });
}

constexpr Check CHECKS[] = {
    {OnlineIssue::StoreLoaded, isStoreLoadedAndReady, resolveStoreConnection},
};

std::string getUnresolvedListDebug(const std::vector<Check>& failed) {
    std::string names;
    for (const Check& check : failed) {
        names += enumName(check.issue) + " ";
    }
    return names;
}

} // namespace

Task<bool> tryFixOnlineIssue() {
    std::vector<Check> failed;
    for (const Check& check : CHECKS) {
        if (!check.isFine()) {
            failed.push_back(check);
        }
    }
    Log::info("[OnlineTroubleshoot] Trying to resolve issues: {}", getUnresolvedListDebug(failed));

    std::vector<Check> remaining;
    for (const Check& check : failed) {
        if (!co_await check.resolve()) {
            remaining.push_back(check);
        }
    }
    if (remaining.empty()) {
        Log::info("[OnlineTroubleshoot] All issues resolved");
    } else {
        Log::info("[OnlineTroubleshoot] Remaining issues: {}", getUnresolvedListDebug(remaining));
    }
    co_return remaining.empty();
}

} // namespace OnlineTroubleshoot
