#pragma once

#include "app/widgets/gg_button.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/widgets.h"
#include "world_view/task_popup/task_pop_up_page.h"

class EpisodeInfo;
class TaskPopUp;

NAMED_ENUM(EpisodeContainerState, Lock, Select, NotSelect, LockSelect);

/// The button of one episode in the row.
class EpisodeContainerInfo : public Component {
public:
    void init(const std::string& icon, bool isLocked);
    void setSelected(bool isSelected);
    GGButton& button() const { return *button_; }

private:
    Child<GGButton> button_{this};
    Child<StateLayout> stateLayout_{this};
    Child<SpriteWidget> icon_{this, "icon"};
    bool isLocked_ = false;
};

/// The story's episodes in a row, played ones first, under the story of the one selected.
class EpisodesScrollController : public Component {
public:
    EpisodesScrollController();
    ~EpisodesScrollController() override;

    void init(const TaskPopUp& taskPopUp);

private:
    struct PackEpisode {
        /// Empty for the one that is coming soon.
        Ref<EpisodeInfo> episode;
        std::string image;
        /// Translated.
        std::string title;
        std::string description;
        bool isLocked = false;
        Ref<EpisodeContainerInfo> container = {};
    };

    void onEnabled() override;
    void onUpdate() override;
    void generateEpisodeContainers();
    void addEpisode(PackEpisode pack, const std::string& icon);
    void setEpisodeContentState(int index);
    bool isFinishEpisode(int index) const;
    void moveScroll(int direction);
    void goToEpisode() const;

    Child<StateLayout> info_{this, "info"};
    Child<SpriteWidget> heroImage_{this, "heroImage"};
    Child<Label> heroTitle_{this, "heroTitle"};
    Child<Label> heroDescription_{this, "heroDescription"};
    Child<SceneObject> checkBox_{this, "checkBox"};
    Child<GGButton> buttonGo_{this, "buttonGo"};
    Child<ScrollView> scroll_{this};
    Child<Table> episodeTable_{this, "episodeTable"};
    Child<GGButton> buttonArrowLeft_{this, "buttonArrowLeft"};
    Child<GGButton> buttonArrowRight_{this, "buttonArrowRight"};

    std::vector<PackEpisode> episodes_;
    int selected_ = 0;
    /// The one behind the pop-up, if that was opened on the story's line.
    Ref<EpisodeInfo> episodeOnScreen_;
};

/// The page of the task pop-up that holds them.
class TaskPopUpTabEpisodes : public TaskPopUpPage {};
