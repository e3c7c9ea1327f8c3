/*
 * Announces the newest side story episode in a pop-up when the map starts, and opens that episode
 * on a tap. The route first checks that a pop-up may be shown, then that the current episode calls
 * for one, and only then opens it. On the paths that open nothing it calls `callback` itself, so
 * the caller is not left waiting.
 */
#include "world_view/map/event_new_episode_popup.h"

#include "app/scenes/map_scene.h"
#include "app/widgets/gg_button.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "core/text/translation.h"
#include "core/util/process_wide.h"
#include "platform/base/lists.h"
#include "world/content/episode_info.h"
#include "world/progress/status_actions.h"
#include "world/task_manager.h"

REGISTER_COMPONENT(EventNewEpisodePopup);

namespace {

struct Announcement {
    bool isPopUpShownOnStart = false;
};

const Ref<WorldTaskController>& eventLine() {
    return TaskManager::Instance().ravavizoVidoTasks();
}

void openEventNewEpisode() {
    MapScene::openScene({.taskController = eventLine(),
                         .worldRenderingParams = WorldRenderingParams{
                             .episodeInfo = eventLine()->currentEpisodeInfo()}});
}

} // namespace

void EventNewEpisodePopup::init(const EpisodeInfo& episode) {
    setTitle(Translation::_(episode.tasks().tasksList.introTitle));
    description_->setText(Translation::_(episode.tasks().tasksList.introDescription));
    picture_->setImage(episode.package().introSprite);
    // Once hiding has started a further tap does nothing, so the episode is opened at most once.
    goButton_->signalOnClick().AddListener(this, [this] {
        if (!hideStarted()) {
            signalOnGoClick.Invoke();
            hide();
        }
    });
}

bool EventNewEpisodePopupRoute::showPopUpCondition() {
    const WorldTaskController& line = *eventLine();
    const Ref<EpisodeInfo>& episode = line.currentEpisodeInfo();
    std::vector<std::string>& shown = LocalApi::Instance().currentPlayer()->shownEpisodesIntro;
    // The null test comes first because the later ones read the episode.
    if (!episode || !line.isTasksActive() || Lists::contains(shown, episode->episodeId()) ||
        episode == line.getAllEpisodes().front()) {
        return false;
    }
    // Recorded before the last test, so an episode that fails it is not considered again. With
    // episodes A, B and C, a current B is recorded and gives false; a current C with no task done
    // gives true.
    shown.push_back(episode->episodeId());
    ApiPendingActions::Instance().addActionLater(makeRef<ShownEpisodesIntroSave>(shown));
    return episode == line.getAllEpisodes().back() &&
           EpisodeTaskControllerExtensions::getCurrentEpisodeDoneTasks(line) < 1;
}

void EventNewEpisodePopupRoute::miniRoute(GameScene& scene, MiniRouteParams& args,
                                          CallbackVoid callback) {
    // `||` stops at the first true, so a start that may not show pop-ups leaves the flag unset and
    // the one try for later.
    if (!args.canShowPopup() ||
        std::exchange(processWide<Announcement>().isPopUpShownOnStart, true)) {
        callback();
        return;
    }
    ++args.shownPopupsCount;
    if (!showPopUpCondition()) {
        callback();
        return;
    }
    const auto fill = [callback](EventNewEpisodePopup& popUp) {
        popUp.init(*eventLine()->currentEpisodeInfo());
        popUp.signalOnClose.AddListener(&popUp, callback);
        popUp.signalOnGoClick.AddListener(&popUp, openEventNewEpisode);
    };
    PopUp::openPopUp<EventNewEpisodePopup>(scene, "EventNewEpisodePopup", fill, callback);
}
