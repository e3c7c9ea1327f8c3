/*
 * Lists the episodes of two side lines, each line on its own page, with their state, progress and
 * buttons that open them on the map. TaskPopUpEventsTab::init() fills one page from
 * ravavizoVidoTasks() and, if the feature is on, the other from zodidavidIvedaTasks(). A page
 * makes one row per episode, in the order of the line, and gives it the episode before it for the
 * requirement text. Rows are filled once and subscribe to no progress, so they show the state at
 * init().
 */
#include "world_view/task_popup/events_tab.h"

#include "app/config/game_features.h"
#include "app/scenes/map_scene.h"
#include "core/text/translation.h"
#include "platform/base/arithmetic.h"
#include "world/content/episode_info.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/task_manager.h"
#include "world_view/task_popup/task_pop_up.h"

#include <fmt/core.h>

REGISTER_COMPONENT(EventEpisodeRow);
REGISTER_COMPONENT(EventsTabEventTab);
REGISTER_COMPONENT(EventsTabButton);
REGISTER_COMPONENT(TaskPopUpEventsTab);

namespace {

EventEpisodeState stateOf(const Ref<EpisodeInfo>& episode, WorldTaskController& line,
                          bool isActiveLine) {
    // Tested first, so a current episode that is already done doesn't count as in progress. With A
    // done, B current and C after it, a line that isn't the active one gives Done, InProgress and
    // Locked.
    if (line.isEpisodeDone(episode->episodeId())) {
        const bool isOnScreen = isActiveLine && line.lastRenderedEpisode() == episode;
        return isOnScreen ? EventEpisodeState::InProgressActive : EventEpisodeState::Done;
    }
    if (line.currentEpisodeInfo() == episode) {
        return isActiveLine ? EventEpisodeState::InProgressActive : EventEpisodeState::InProgress;
    }
    return EventEpisodeState::Locked;
}

} // namespace

void EventEpisodeRow::init(const EpisodeInfo* previousEpisode, const Ref<EpisodeInfo>& episode,
                           const Ref<WorldTaskController>& controller, bool isActiveLine) {
    title_->setTextKey(episode->tasks().tasksList.episodeTitle);
    description_->setTextKey(episode->tasks().tasksList.episodeDescription);
    background_->setImage(episode->package().episodeRowBackground);
    // The first episode has nothing before it, so its requirement label is left as it is. For the
    // others the title is translated on its own and then put into the translated sentence.
    if (previousEpisode) {
        requirementLabel_->setText(Translation::_(
            "Complete the \"{episode}\"",
            {{"episode", Translation::_(previousEpisode->tasks().tasksList.episodeTitle)}}));
    }
    rowLayout_->setState(stateOf(episode, *controller, isActiveLine));
    refreshEpisodeProgress(*controller, *episode);

    // Captures copies, since the parameters are references and a tap comes after init() has
    // returned. Both buttons share this one action.
    const auto openEventEpisode = [controller, episode] {
        MapScene::openScene({.taskController = controller,
                             .worldRenderingParams = WorldRenderingParams{.episodeInfo = episode}});
    };
    goButton_->signalOnClick().AddListener(this, openEventEpisode);
    visitButton_->signalOnClick().AddListener(this, openEventEpisode);
}

void EventEpisodeRow::refreshEpisodeProgress(const WorldTaskController& controller,
                                             const EpisodeInfo& episode) {
    const int done = EpisodeTaskControllerExtensions::getEpisodeDoneTasks(controller, episode);
    const int total = episode.tasks().getTotalTasks();
    // An episode without tasks shows 0% instead of dividing by zero; 2 of 3 gives about 0.667 and
    // the label 67%.
    const float fraction = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0;
    tasksProgressBar_->setValue(fraction);
    progressLabel_->setText(fmt::format("{0}%", Math::roundToInt(fraction * 100)));
}

void EventsTabEventTab::init(const Ref<WorldTaskController>& episodesController,
                             const TaskPopUp& popUp) {
    const bool isActiveLine = popUp.activeTasksController() == episodesController.get();
    const EpisodeInfo* previous = nullptr;
    for (const Ref<EpisodeInfo>& episode : episodesController->getAllEpisodes()) {
        instantiate<EventEpisodeRow>("eventEpisodeRow", *episodeRowsTable_)
            ->init(previous, episode, episodesController, isActiveLine);
        // A plain pointer is enough, because the next row reads it only during its init() and
        // doesn't keep it.
        previous = episode.get();
    }
    // Comes after the loop to follow the episodes, and is added even when the line has none.
    instantiate("comingSoonRow", *episodeRowsTable_);
}

EventEpisodeRow* EventsTabEventTab::getTutorialEventRow() const {
    return episodeRowsTable_->findInChildren<EventEpisodeRow>();
}

bool EventsTabButton::isFeatureActive() const {
    return TaskManager::Instance().zodidavidIvedaTasks()->isTasksActive();
}

std::string EventsTabButton::featureRequirement() const {
    // A line may have no unlock requirements, and the text is then empty.
    const auto& requirements =
        TaskManager::Instance().zodidavidIvedaTasks()->config().unlockRequirements;
    return requirements
               ? requirements->getRequirementsLabel("\n", UnlockRequirements::LabelStyle::Full)
               : "";
}

void TaskPopUpEventsTab::init(const TaskPopUp& taskPopUp) {
    const bool hasZovorozev = GameFeatures::zovorozevEventFeature();
    zovorozevButtonsContainer_->setActive(hasZovorozev);
    // The opposite of the line above, so exactly one of the two is switched on.
    comingSoonButton_->setActive(!hasZovorozev);
    zorivEventTab_->init(TaskManager::Instance().ravavizoVidoTasks(), taskPopUp);
    // With the feature off this page is given no rows, which matters to callers of
    // getZovorozevTutorialEventRow(). The flag is separate from EventsTabButton's lock, which asks
    // whether the line's tasks are active.
    if (hasZovorozev) {
        zovorozevEventTab_->init(TaskManager::Instance().zodidavidIvedaTasks(), taskPopUp);
    }
}

EventEpisodeRow* TaskPopUpEventsTab::getZorivTutorialEventRow() const {
    return zorivEventTab_->getTutorialEventRow();
}

EventEpisodeRow* TaskPopUpEventsTab::getZovorozevTutorialEventRow() const {
    return zovorozevEventTab_->getTutorialEventRow();
}
