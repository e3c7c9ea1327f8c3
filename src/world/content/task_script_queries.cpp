/*
 * Scans a task's action list without running it, to tell how the scene should open.
 */
#include "world/content/task_script_queries.h"

#include "world/content/ser_task.h"
#include "world/content/ser_world.h"
#include "world/content/shown_room.h"

bool TaskScript::shouldStartWithHiddenHero(const SerTask& task) {
    return !task.actions.empty() && task.actions.front().type == TaskActionType::BigDialog;
}

// The first action that yields a place wins, so an earlier camera action beats a later choice.
std::optional<Vec2> TaskScript::getCameraInTaskPosition(const IShownRoom& renderer,
                                                        const SerTask& task) {
    for (const SerTaskAction& action : task.actions) {
        if (action.type == TaskActionType::ChangeStateChoose) {
            const SerGroup* group = renderer.getStateGroup(task.groupId());
            // A centre at the origin counts as unplaced; like an unknown group, it sends the
            // search on to the next action.
            if (group && group->getGroupCenter() != Vec3()) {
                return Isometric::IsoToScreen(group->getGroupCenter()).xy();
            }
        } else if (action.type == TaskActionType::CameraFocusOn) {
            if (const SerObject* object = renderer.getIsoById(action.isoId())) {
                return object->screenPosition().xy();
            }
        }
    }
    return std::nullopt;
}
