#pragma once

#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "platform/base/ordered.h"

#include <string>

/// A lock that may be opened from a certain player level on.
struct ExperienceLockInfo {
    std::string lockId;
    int minExperienceLevel = 0;
};

/// One group of level locks, such as the clouds of a board. Reaching a lock's level only makes it
/// ready; once opened it stays open. An id that the group lacks is neither locked nor ready.
class ExperienceLockController : public Object {
public:
    using LockIds = std::vector<std::string>;

    ExperienceLockController(std::string groupId, std::vector<ExperienceLockInfo> lockInfos)
        : groupId_(std::move(groupId)), lockInfos_(std::move(lockInfos)) {}

    /// Follows the record and the player's level until the context ends.
    void init(const SubjectContextRef& context);

    const std::string& groupId() const { return groupId_; }
    const std::vector<ExperienceLockInfo>& lockInfos() const { return lockInfos_; }
    LockIds unlockedLocks() const;
    const IBehaviorSubjectReadonly<LockIds>& lockedLocks() const { return lockedLocks_; }
    const IBehaviorSubjectReadonly<LockIds>& readyToBeUnlocked() const { return readyLocks_; }

    bool isLocked(const std::string& lockId) const;
    bool isReadyToBeUnlocked(const std::string& lockId) const;
    const ExperienceLockInfo* getLockInfo(const std::string& lockId) const;
    /// Does nothing unless the lock is ready.
    void unlock(const std::string& lockId);

private:
    void rebuildUnlocked();

    std::string groupId_;
    std::vector<ExperienceLockInfo> lockInfos_;
    BehaviorSubjectList<std::string> lockedLocks_;
    BehaviorSubjectList<std::string> readyLocks_;
};

/// Holds the groups of level locks for one log-in.
class ExperienceLockManager : public Manager<ExperienceLockManager> {
public:
    void init() override {}

    /// A group that is known already keeps its first list of locks.
    Ref<ExperienceLockController> registerController(const std::string& groupId,
                                                     std::vector<ExperienceLockInfo> lockInfos);
    Ref<ExperienceLockController> getController(const std::string& groupId) const;

private:
    OrderedMap<std::string, Ref<ExperienceLockController>> controllers_;
};
