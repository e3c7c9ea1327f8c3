/*
 * Shows the story's episodes as a row of buttons, with details of the selected one. init() notes
 * which episode is on screen, builds the row and makes the first selection; later taps come back
 * to setEpisodeContentState(), which redraws the details and the highlight of all buttons. An
 * episode has the same index in episodes_ as in story().getAllEpisodes(), with the coming-soon
 * entry after them, and both the first selection and isFinishEpisode() rely on that.
 */
#include "world_view/task_popup/episodes_tab.h"

#include "app/scenes/map_scene.h"
#include "core/text/translation.h"
#include "framework/ui/ui_kit_extensions.h"
#include "platform/base/lists.h"
#include "world/content/episode_info.h"
#include "world/content/world_game_content.h"
#include "world/task_manager.h"
#include "world_view/task_popup/task_pop_up.h"

REGISTER_COMPONENT(EpisodeContainerInfo);
REGISTER_COMPONENT(EpisodesScrollController);
REGISTER_COMPONENT(TaskPopUpTabEpisodes);

namespace {

constexpr float SPRING_STRENGTH = 8;
/// How far an arrow moves the row.
constexpr float SCROLL_STEP = 170;

WorldTaskController& story() {
    return *TaskManager::Instance().mainTasks();
}

} // namespace

void EpisodeContainerInfo::init(const std::string& icon, bool isLocked) {
    if (!icon.empty()) {
        icon_->setImage(icon);
    }
    // Only stored here: the look changes at the next setSelected(), so init() has to come before
    // it.
    isLocked_ = isLocked;
}

void EpisodeContainerInfo::setSelected(bool isSelected) {
    using enum EpisodeContainerState;
    if (isLocked_) {
        stateLayout_->setState(isSelected ? LockSelect : Lock);
    } else {
        stateLayout_->setState(isSelected ? Select : NotSelect);
    }
}

EpisodesScrollController::EpisodesScrollController() = default;
EpisodesScrollController::~EpisodesScrollController() = default;

void EpisodesScrollController::init(const TaskPopUp& taskPopUp) {
    const Ref<EpisodeInfo> shown = story().lastRenderedEpisode();
    // Stays empty when the pop-up was opened on another line, so that Go is offered for open
    // episodes without exception. It has to be set before the first selection, which reads it.
    if (taskPopUp.activeTasksController() == &story()) {
        episodeOnScreen_ = shown;
    }
    generateEpisodeContainers();
    if (!episodes_.empty()) {
        // An episode that isn't in the list gives a negative index, which max() turns into the
        // first entry.
        setEpisodeContentState(std::max(Lists::indexOf(story().getAllEpisodes(), shown), 0));
    }
    buttonGo_->signalOnClick().AddListener(this, [this] { goToEpisode(); });
    buttonArrowLeft_->signalOnClick().AddListener(this, [this] { moveScroll(-1); });
    buttonArrowRight_->signalOnClick().AddListener(this, [this] { moveScroll(+1); });
}

void EpisodesScrollController::generateEpisodeContainers() {
    bool isLocked = false;
    for (const Ref<EpisodeInfo>& episode : story().getAllEpisodes()) {
        const SerTaskEpisode& header = episode->tasks().tasksList;
        addEpisode({episode, episode->package().heroImage, Translation::_(header.episodeTitle),
                    Translation::_(header.episodeDescription), isLocked},
                   episode->package().heroIcon);
        // Changes only after the current episode was added, so that one stays open: with the
        // second of four as current, the flags are false, false, true, true.
        isLocked = isLocked || episode == story().currentEpisodeInfo();
    }
    if (const auto comingSoon = WorldGameContent::Instance()->episodesPackage.comingSoonEpisode) {
        addEpisode({nullptr, comingSoon->heroImage, Translation::_("Coming Soon"),
                    Translation::_("We are looking for new nominees.") + "\n\n" +
                        Translation::_("Please wait for next update."),
                    true},
                   comingSoon->heroIcon);
    }
}

void EpisodesScrollController::addEpisode(PackEpisode pack, const std::string& icon) {
    const int index = Lists::count(episodes_);
    pack.container = instantiate<EpisodeContainerInfo>("episodeContainer", *episodeTable_);
    pack.container->sceneObject().setName(pack.episode ? pack.episode->episodeId() : "coming-soon");
    pack.container->init(icon, pack.isLocked);
    pack.container->button().signalOnClick().AddListener(
        this, [this, index] { setEpisodeContentState(index); });
    episodes_.push_back(std::move(pack));
}

void EpisodesScrollController::setEpisodeContentState(int index) {
    selected_ = index;
    const PackEpisode& pack = episodes_[index];
    heroTitle_->setText(pack.title);
    heroDescription_->setText(pack.description);
    heroImage_->setImage(pack.image);
    // The coming-soon entry is locked too, so the missing episode has to be tested first.
    info_->setState(!pack.episode ? "ComingSoon" : pack.isLocked ? "Locked" : "Open");
    checkBox_->setActive(isFinishEpisode(index));
    buttonGo_->sceneObject().setActive(!pack.isLocked && pack.episode != episodeOnScreen_);
    // The selected entry is recognised by its address, so the loop has to go by reference; a copy
    // would never match.
    for (const PackEpisode& each : episodes_) {
        each.container->setSelected(&each == &pack);
    }
}

bool EpisodesScrollController::isFinishEpisode(int index) const {
    const std::vector<Ref<EpisodeInfo>>& all = story().getAllEpisodes();
    const int current = Lists::indexOf(all, story().currentEpisodeInfo());
    // The last episode has no successor to move `current` past it, so it counts as finished once
    // both task lists are empty. Before that, with `current` at 2, episodes 0 and 1 are finished
    // and 2 is not.
    const bool isLineFinished = current == Lists::count(all) - 1 &&
                                story().activeMapTasks().value().empty() &&
                                story().activeMapExtraTasks().value().empty();
    return index < current || isLineFinished;
}

void EpisodesScrollController::onEnabled() {
    if (!episodes_.empty()) {
        // The layout comes first because centring needs the button's place in the row.
        sceneObject().layOut();
        UiKitExtensions::smoothCenterOnAsync(
            *scroll_, episodes_[selected_].container->sceneObject(), SPRING_STRENGTH);
    }
}

void EpisodesScrollController::onUpdate() {
    const auto canScrollBy = [this](float step) {
        const Vec2 reached = scroll_->clampPosition(scroll_->scrollPosition() + Vec2{step, 0});
        // The share of the step that clamping leaves; dividing by the signed step makes it
        // positive in both directions. If clamping stops at 0, a row at -100 can move 100 of 170,
        // about 0.59, and the left arrow shows; at -10 it is 0.06 and the arrow hides.
        return scroll_->shouldMove() && (reached.x - scroll_->scrollX()) / step > 0.1f;
    };
    buttonArrowLeft_->sceneObject().setActive(canScrollBy(SCROLL_STEP));
    buttonArrowRight_->sceneObject().setActive(canScrollBy(-SCROLL_STEP));
}

void EpisodesScrollController::moveScroll(int direction) {
    const Vec2 step{static_cast<float>(direction) * SCROLL_STEP, 0};
    // The step is subtracted, so -1 raises the position by 170, the same move that onUpdate()
    // tests for the left arrow.
    scroll_->springTo(scroll_->clampPosition(scroll_->scrollPosition() - step), SPRING_STRENGTH);
}

void EpisodesScrollController::goToEpisode() const {
    // Go is hidden for locked entries, the coming-soon one included, so a tap on it finds an
    // episode here.
    MapScene::openScene({.worldRenderingParams =
                             WorldRenderingParams{.episodeInfo = episodes_[selected_].episode}});
}
