#pragma once

#include "board/model/table_areas.h"
#include "platform/base/object.h"
#include "platform/base/ordered.h"
#include "platform/base/weak.h"

class MergeGameRunner;

/// Keeps the clouds on screen in step with the board's level locks.
class MergeCloudsLogic final : public Object {
public:
    explicit MergeCloudsLogic(MergeGameRunner& gameRunner);

    void onGameStart();
    const TableCloudInfo* getCloudInfo(const std::string& cloudId) const;
    /// Also unlocks its related clouds. One whose level is not reached stays.
    void unlockCloud(const TableCloudInfo& cloud);

private:
    using CloudIds = std::vector<std::string>;

    void refreshClouds(const CloudIds& lockedIds);
    void refreshReadyToBeUnlockedClouds(const CloudIds& readyIds);

    Weak<MergeGameRunner> gameRunner_;
    OrderedSet<std::string> renderedClouds_;
};
