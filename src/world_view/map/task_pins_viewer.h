#pragma once

#include "framework/subjects/subject_context.h"
#include "platform/base/weak.h"
#include "task_catalog/task.h"
#include "world/content/episode_tab.h"
#include "world_view/map/episode_task_pin.h"

class WorldRenderer;
struct SerTaskEditorPin;

/// Keeps a pin on every task of the shown episode that is on offer or whose decor can be changed.
/// Only the pins of the displayed tab are seen.
class TaskPinsViewer : public Component {
public:
    /// Makes no pins in a friend's world.
    void init(WorldRenderer& worldRenderer);

    void switchToTab(EpisodeMainSceneTabType tab);
    void hideCurrentTabPins();
    void showCurrentTabPins();

    /// Null for a task without a pin.
    EpisodeTaskPin* getEpisodeTaskPin(const EpisodeTaskId& taskId) const;

private:
    struct Entry {
        EpisodeTaskId taskId;
        EpisodeMainSceneTabType tab;
        Ref<EpisodeTaskPin> pin;
    };

    void setActivePins(const MapTaskList& activeTasks);
    bool canChangeDecor(const SerTask& task) const;
    const SerTaskEditorPin* findPlacement(const SerTask& task) const;
    Vec2 positionOnTab(Vec2 position, EpisodeMainSceneTabType tab) const;
    Ref<Sprite> getTaskPinIcon(const SerTask& task, const SerTaskEditorPin& placement) const;
    void createTaskPin(const Ref<SerTask>& task, std::string_view pinTemplate);
    /// The pins of the shown episode's decor sales, on the hero's own pins.
    void addDecorSalePins();
    void addPin(EpisodeTaskId taskId, EpisodeMainSceneTabType tab, Ref<EpisodeTaskPin> pin);

    Weak<WorldRenderer> parent_;
    ManualSubjectContext context_;
    std::vector<Entry> pins_;
    EpisodeMainSceneTabType displayedPinsTab_ = EpisodeMainSceneTabType::Main;
    bool areHidden_ = false;
};
