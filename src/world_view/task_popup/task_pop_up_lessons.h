#pragma once

class GameScene;
class TaskPopUp;

/// What the lessons do on the map's task button and in the task pop-up. The lessons answer it,
/// wired by the roof, so that the map's screens and the lessons that point at them do not include
/// each other.
class ITaskPopUpLessons {
public:
    virtual ~ITaskPopUpLessons() = default;

    /// Whether the task button keeps its arrow, as the lessons have it now.
    virtual bool isTimeToShowTasksArrow() const = 0;
    /// The pop-up is in full sight: the side story's lesson goes on in it, and the time-limited
    /// line's starts, which is refused while the side story's holds the slot.
    virtual void continueInTaskPopUp(GameScene& scene, TaskPopUp& popUp) const = 0;
};
