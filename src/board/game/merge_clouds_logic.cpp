/*
 * Draws and removes clouds as the lists published by the board's cloud locks change. onGameStart
 * subscribes to both lists; unlockCloud then only asks the locks, and the screen follows when
 * refreshClouds receives a new list. renderedClouds_ records what is drawn, so a repeated list
 * draws nothing twice.
 */
#include "board/game/merge_clouds_logic.h"

#include "board/game/merge_game_runner.h"
#include "board/tables/merge_table_controller_interface.h"
#include "economy/experience/experience_locks.h"
#include "platform/base/lists.h"

MergeCloudsLogic::MergeCloudsLogic(MergeGameRunner& gameRunner) : gameRunner_(&gameRunner) {}

void MergeCloudsLogic::onGameStart() {
    const ExperienceLockController& locks = gameRunner_->mergeTableController().cloudsLocks();
    locks.lockedLocks().subscribe(
        gameRunner_->context(), weakly(this, [this](const CloudIds& ids) { refreshClouds(ids); }));
    locks.readyToBeUnlocked().subscribe(
        gameRunner_->context(),
        weakly(this, [this](const CloudIds& ids) { refreshReadyToBeUnlockedClouds(ids); }));
}

const TableCloudInfo* MergeCloudsLogic::getCloudInfo(const std::string& cloudId) const {
    return Lists::findIf(gameRunner_->mergeTableController().clouds(),
                         [&](const TableCloudInfo& cloud) { return cloud.cloudId == cloudId; });
}

void MergeCloudsLogic::refreshClouds(const CloudIds& lockedIds) {
    BoardPresentation& view = gameRunner_->animationsLogic();
    for (const std::string& id : lockedIds) {
        const TableCloudInfo* cloud = getCloudInfo(id);
        // The lookup is tested first, so an id without cloud data is not recorded as drawn.
        if (cloud && renderedClouds_.insert(id)) {
            view.renderCloud(*cloud);
        }
    }
    // Iterates over a copy, because the loop erases from renderedClouds_. With a and b locked and
    // b and c drawn, the whole pass draws a, destroys c and leaves b alone.
    for (const std::string& id : CloudIds(renderedClouds_.items())) {
        if (!Lists::contains(lockedIds, id)) {
            view.destroyCloud(*getCloudInfo(id));
            renderedClouds_.erase(id);
        }
    }
}

void MergeCloudsLogic::refreshReadyToBeUnlockedClouds(const CloudIds& readyIds) {
    for (const std::string& id : readyIds) {
        if (const TableCloudInfo* cloud = getCloudInfo(id)) {
            gameRunner_->animationsLogic().markCloudAsCanUnlock(*cloud);
        }
    }
}

void MergeCloudsLogic::unlockCloud(const TableCloudInfo& cloud) {
    CloudIds ids = {cloud.cloudId};
    Lists::append(ids, cloud.relatedClouds);
    for (const std::string& id : ids) {
        gameRunner_->mergeTableController().cloudsLocks().unlock(id);
    }
}
