#pragma once

#include "app/widgets/locked_features.h"
#include "app/widgets/tab_button.h"
#include "platform/ui/widgets.h"
#include "world_view/task_popup/task_pop_up_page.h"

class EpisodeInfo;
class TaskPopUp;
class WorldTaskController;

/// `InProgressActive` is the episode that the map shows behind the pop-up.
NAMED_ENUM(EventEpisodeState, Done, InProgress, InProgressActive, Locked);

/// One episode of a side line: what it is about, how far the player is, and the way there.
class EventEpisodeRow : public Component {
public:
    /// `previousEpisode` is null for the first. `isActiveLine` tells that the pop-up was opened
    /// there.
    void init(const EpisodeInfo* previousEpisode, const Ref<EpisodeInfo>& episode,
              const Ref<WorldTaskController>& controller, bool isActiveLine);
    GGButton& openEpisodeButton() const { return *goButton_; }

private:
    void refreshEpisodeProgress(const WorldTaskController& controller, const EpisodeInfo& episode);

    Child<StateLayout> rowLayout_{this};
    Child<SpriteWidget> background_{this, "picture"};
    Child<Label> title_{this, "title"};
    Child<Label> description_{this, "description"};
    Child<Label> requirementLabel_{this, "requirementLabel"};
    Child<GGButton> visitButton_{this, "visitButton"};
    Child<GGButton> goButton_{this, "goButton"};
    Child<ProgressBar> tasksProgressBar_{this};
    Child<Label> progressLabel_{this, "progress/label"};
};

/// The episodes of one side line, and after them the promise of more.
class EventsTabEventTab : public TaskPopUpPage {
public:
    void init(const Ref<WorldTaskController>& episodesController, const TaskPopUp& popUp);
    /// The first row, or null.
    EventEpisodeRow* getTutorialEventRow() const;

private:
    Child<Table> episodeRowsTable_{this};
};

/// The button of the Zodidavid Iveda page, locked for as long as that line is.
class EventsTabButton : public LockedFeatureTabButton {
public:
    bool isFeatureActive() const override;
    std::string featureRequirement() const override;
};

/// The page of the task pop-up that lists the two side lines.
class TaskPopUpEventsTab : public TaskPopUpPage {
public:
    void init(const TaskPopUp& taskPopUp);
    EventEpisodeRow* getZorivTutorialEventRow() const;
    EventEpisodeRow* getZovorozevTutorialEventRow() const;
    /// The button of Zoriv's page.
    TabButton& tabSwitchingButton() const { return *zorivButton_; }

private:
    Child<EventsTabEventTab> zorivEventTab_{this, "zorivPage"};
    Child<TabButton> zorivButton_{this, "zorivButton"};
    Child<EventsTabEventTab> zovorozevEventTab_{this, "zovorozevPage"};
    Child<SceneObject> zovorozevButtonsContainer_{this, "zovorozevButton"};
    Child<SceneObject> comingSoonButton_{this, "comingSoonButton"};
};
