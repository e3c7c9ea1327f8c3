/*
 * Keeps groups of locks that open at a player level, deriving the locked and the ready ids from
 * the player record and the current level. A controller rebuilds both lists whenever either source
 * changes, and its queries answer from those lists. Opening a lock only queues a save action; the
 * lists themselves follow with the next player update.
 */
#include "economy/experience/experience_locks.h"

#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "economy/experience/experience_actions.h"
#include "economy/experience/experience_manager.h"
#include "framework/util/linq_extensions.h"
#include "platform/base/lists.h"

namespace {

// Null when the record has no entry for the group, which `unlockedLocks` turns into an empty list.
PlayerExperienceLock* findGroup(MergePlayer& player, const std::string& groupId) {
    return Lists::findIf(*player.experienceLocks, [&](const PlayerExperienceLock& group) {
        return group.groupId == groupId;
    });
}

} // namespace

// Replaces the group's whole entry, so the action must carry all the ids opened so far and not
// just the new one.
void ExperienceLockSaveAction::updatePlayer(MergePlayer& player) {
    LinqExtensions::AddOrReplaceById(*player.experienceLocks, experienceLock_,
                                     &PlayerExperienceLock::groupId);
}

void ExperienceLockController::init(const SubjectContextRef& context) {
    // One handler serves both sources, because being ready depends on the opened ids as well as on
    // the level.
    const SubjectHandler rebuild{this, [this] { rebuildUnlocked(); }};
    LocalApi::Instance().playerUpdate.subscribe(context, rebuild);
    ExperienceManager::Instance().currentLevel().subscribe(context, rebuild);
}

ExperienceLockController::LockIds ExperienceLockController::unlockedLocks() const {
    const PlayerExperienceLock* group = findGroup(*LocalApi::Instance().currentPlayer(), groupId_);
    return group ? group->unlockedLocks : LockIds();
}

bool ExperienceLockController::isLocked(const std::string& lockId) const {
    return Lists::contains(lockedLocks_.value(), lockId);
}

bool ExperienceLockController::isReadyToBeUnlocked(const std::string& lockId) const {
    return Lists::contains(readyLocks_.value(), lockId);
}

const ExperienceLockInfo* ExperienceLockController::getLockInfo(const std::string& lockId) const {
    return Lists::findIf(lockInfos_,
                         [&](const ExperienceLockInfo& info) { return info.lockId == lockId; });
}

void ExperienceLockController::unlock(const std::string& lockId) {
    const ExperienceLockInfo* info = getLockInfo(lockId);
    LockIds unlocked = unlockedLocks();
    // Tests the record and the level directly rather than the ready list. The last condition keeps
    // an id from being added twice.
    if (!info || LevelManager::currentLevel() < info->minExperienceLevel ||
        Lists::contains(unlocked, lockId)) {
        return;
    }
    unlocked.push_back(lockId);
    ApiPendingActions::Instance().addAction(
        makeRef<ExperienceLockSaveAction>(PlayerExperienceLock{groupId_, std::move(unlocked)}));
}

// At level 5, with locks a from 3, b from 5 and c from 8, and a opened already, the locked list
// becomes b and c and the ready list b. A ready lock therefore still counts as locked.
void ExperienceLockController::rebuildUnlocked() {
    const LockIds unlocked = unlockedLocks();
    LockIds locked;
    LockIds ready;
    for (const ExperienceLockInfo& info : lockInfos_) {
        if (Lists::contains(unlocked, info.lockId)) {
            continue;
        }
        locked.push_back(info.lockId);
        if (LevelManager::currentLevel() >= info.minExperienceLevel) {
            ready.push_back(info.lockId);
        }
    }
    // The locked list goes out first, so its subscribers may still read the former ready list.
    lockedLocks_.setValue(std::move(locked));
    readyLocks_.setValue(std::move(ready));
}

Ref<ExperienceLockController>
ExperienceLockManager::registerController(const std::string& groupId,
                                          std::vector<ExperienceLockInfo> lockInfos) {
    // A repeated call must not make a second controller: holders of the first would then watch a
    // different object from later callers.
    if (!controllers_.contains(groupId)) {
        const auto controller = makeRef<ExperienceLockController>(groupId, std::move(lockInfos));
        controller->init(LocalApi::ManagersContext());
        controllers_.set(groupId, controller);
    }
    return getController(groupId);
}

Ref<ExperienceLockController>
ExperienceLockManager::getController(const std::string& groupId) const {
    return controllers_.valueOr(groupId);
}
