/*
 * Builds analytics mission ids and gives items their place in a group.
 */
#include "catalog/merge_item.h"

std::string MixerAnalyticsInfo::getMissionId(std::string_view taskId) const {
    constexpr std::string_view PLACEHOLDER = "{id}";

    std::string id = reportTaskIdPattern;
    // The search resumes after the inserted text, so a task id containing "{id}" cannot loop
    // forever.
    for (size_t at = id.find(PLACEHOLDER); at != std::string::npos;
         at = id.find(PLACEHOLDER, at + taskId.size())) {
        id.replace(at, PLACEHOLDER.size(), taskId);
    }
    return id;
}

void MergeItem::placeIn(const std::string& group, int levelInGroup) {
    groupId = group;
    level = levelInGroup;
    // Built from the two fields above, so they must be set first.
    id_ = MergeItemId::create(*this).serializeId();
}
