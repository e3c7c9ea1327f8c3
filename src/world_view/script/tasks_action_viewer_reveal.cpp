/*
 * Replays the episode's decor from its earlier looks to the present one, first the room and then
 * the hero, and shows the bonuses. episodeReveal() leads: a flash covers the screen, a view sets
 * its decor back behind it, and the changes are then played forward in the open. A skip cancels a
 * token that cuts the waits short but does not leave out the undoing, so the decor that was set
 * back returns to its present look. The replay saves nothing; the reveal bonus step finishes the
 * task.
 */
#include "app/scenes/game_scene.h"
#include "app/widgets/gg_button.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "platform/base/lists.h"
#include "platform/base/main_loop.h"
#include "popups/ui/reward_pop_up.h"
#include "world/content/ser_world.h"
#include "world/content/world_game_content.h"
#include "world/content/world_holder.h"
#include "world/hero/hero_definition.h"
#include "world/progress/player_worlds.h"
#include "world/task_manager.h"
#include "world_view/hero/hero_world_viewer.h"
#include "world_view/map/episode_tab_switcher.h"
#include "world_view/map/world_renderer.h"
#include "world_view/script/interlude_overlays.h"
#include "world_view/script/tasks_action_viewer.h"

namespace {

using Tab = EpisodeMainSceneTabType;

constexpr float OPENING_SECONDS = 1.3f;
/// Before and between two changes.
constexpr float CHANGE_SECONDS = 0.8f;
constexpr float CLOSING_SECONDS = 0.3f;
constexpr float FLASH_SECONDS = 0.3f;

/// Ends early, and at once from then on, when the player skips.
Task<void> waitUnlessSkipped(float seconds, CancellationToken skip) {
    // A cancelled delay throws. Caught here, it lets the reveal go on to restore the decor;
    // otherwise the whole step would end with the changes half undone.
    try {
        co_await delaySeconds(seconds, skip);
    } catch (const TaskCancelled&) {
    }
}

/// What the group looked like before the task: the first decor of the group's task before it.
std::optional<std::string> earlierState(const std::vector<Ref<SerTask>>& tasks, int index) {
    // The nearest earlier task of the group decides. With groups A, B, A and index 2, B is passed
    // over and the first A gives its first decor. Index 0 has nothing before it, so the caller
    // falls back on a base state.
    for (int i = index - 1; i >= 0; --i) {
        if (tasks[i]->groupId() == tasks[index]->groupId()) {
            const SerTaskAction* action = tasks[i]->getAnyChangeStateAction();
            return action ? tasks[i]->getStateByServerId(action->serverId1()) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

Task<void> TasksActionViewer::episodeReveal(SerTaskAction action) {
    // A scene without tabs has no views to reveal, and the step ends.
    const Ref<ITabScene> tabScene = dynamic_cast<ITabScene*>(parentScene_.get());
    if (!tabScene) {
        co_return;
    }
    tabScene->switchToTab(Tab::Main);
    co_await wait(OPENING_SECONDS);
    co_await flashIn();

    const CancellationSource skip;
    // The listener holds a copy of the source, which shares its state with the tokens given to the
    // two views.
    skipActionButton_->signalOnClick().AddListener(this, [skip] { skip.cancel(); });
    skipActionButton_->sceneObject().setActive(true);
    co_await revealEpisodeRoom(tabScene, skip.token());
    // After a skip in the room the hero's part is left out altogether; her decor has not been set
    // back yet, so nothing needs restoring.
    if (!skip.isCancelled()) {
        co_await revealEpisodeHero(tabScene, action, skip.token());
    }

    // Covers the return to the main view. The card may still be up from before, if neither view
    // had anything to show.
    co_await flashIn();
    skipActionButton_->signalOnClick().RemoveListener(this);
    skipActionButton_->sceneObject().setActive(false);
    tabScene->switchToTab(Tab::Main);
    co_await flashOut();
}

Task<void> TasksActionViewer::revealEpisodeRoom(Ref<ITabScene> tabScene, CancellationToken skip) {
    tabScene->switchToTab(Tab::Room);
    const DecorEditors editors = prepareEpisodeDecorEditors(EpisodeTaskType::RoomDecoration, {});
    // The flash stays up in this case, and isSomeTimeLaterVisible_ tells revealEpisodeHero() to
    // end it.
    if (editors.empty()) {
        co_return;
    }
    co_await flashOut();
    co_await waitUnlessSkipped(CHANGE_SECONDS, skip);
    // Goes on after a skip, now without pauses, because each undo is needed to reach the present
    // look.
    for (size_t i = 0; i < editors.size() && !isInterrupted(); ++i) {
        editors[i]->undoDecorEditing();
        co_await waitUnlessSkipped(CHANGE_SECONDS, skip);
    }
    co_await waitUnlessSkipped(CLOSING_SECONDS, skip);
}

Task<void> TasksActionViewer::revealEpisodeHero(Ref<ITabScene> tabScene, SerTaskAction action,
                                                CancellationToken skip) {
    const Ref<HeroWorldViewer> hero = &worldRenderer_->heroViewer();
    const EpisodePackage& package = worldRenderer_->episodeInfo()->package();
    const HeroSkinOverlayZone* zone =
        package.mainHero ? hero->renderingInfo().getSkinOverlayZone(action.overlayZoneId())
                         : nullptr;
    const HeroOverlayAnimation* effect =
        WorldGameContent::Instance()->heroOverlayAnimations.getOverlayAnimation(
            action.overlayAnimation());
    // Tested before the tab and her look are touched, so leaving here needs no restoring.
    if (!zone || !effect) {
        co_return;
    }

    tabScene->switchToTab(Tab::Wardrobe);
    // Without a base episode this stays empty, and her groups start from SerGroup::DEFAULT_STATE.
    HeroState base;
    if (const auto baseEpisode = WorldHolder::Instance().getEpisodeById(package.baseHeroEpisode)) {
        base = WorldHolder::getEpisodeHeroState(*baseEpisode, *TaskManager::Instance().mainTasks());
    }
    DecorEditors editors =
        prepareEpisodeDecorEditors(EpisodeTaskType::Makeup, base.taskGroupStates);
    Lists::append(editors,
                  prepareEpisodeDecorEditors(EpisodeTaskType::Clothes, base.taskGroupStates));
    // Holds its own copy of the list, as the overlay animation may call it later. The editors are
    // undone from front to back, the order in which the tasks were done.
    const CallbackVoid restoreHerLook = [editors] {
        for (const Ref<IEpisodeDecorEditor>& editor : editors) {
            editor->undoDecorEditing();
        }
    };
    // Still up only if the room had nothing to replay; otherwise revealEpisodeRoom() has ended the
    // flash.
    if (isSomeTimeLaterVisible_) {
        co_await flashOut();
    }

    co_await waitUnlessSkipped(CHANGE_SECONDS, skip);
    if (!skip.isCancelled() && !isInterrupted()) {
        const Task<void> overlay = hero->playOverlay(zone->bounds, effect->animation,
                                                     effect->changeStateDelay, restoreHerLook);
        // Waits for the animation or for the skip, whichever comes first.
        co_await waitUntil([overlay, skip] { return overlay.isDone() || skip.isCancelled(); },
                           getCancellationToken(this));
    }
    // The overlay may have been skipped before it changed her, or not played at all. If it did
    // change her, this is a second undo, so undoDecorEditing() has to be repeatable.
    restoreHerLook();
    co_await waitUnlessSkipped(CLOSING_SECONDS, skip);
    co_await hero->heroController().playSingleAnimation(action.heroAnimation());
}

// Each editor remembers the state that it found. Made from the last task to the first, and undone
// from the first to the last, they take every group through its history up to its present look.
TasksActionViewer::DecorEditors TasksActionViewer::prepareEpisodeDecorEditors(
    EpisodeTaskType taskType, const OrderedMap<std::string, std::string>& baseStates) {
    std::vector<Ref<SerTask>> tasks;
    for (const EpisodeTasksGroup& group : worldRenderer_->episodeInfo()->tasksGroups()) {
        if (group.taskType == taskType) {
            Lists::append(tasks, group.tasks);
        }
    }
    DecorEditors editors;
    // Say tasks 1 and 3 share a group with the looks a1 and a3, and its base is b. Task 3 comes
    // first: its editor remembers a3 and shows a1. Then the editor of task 1 remembers a1 and
    // shows b. Undoing 1 and then 3 shows a1, then a3.
    for (int i = Lists::count(tasks) - 1; i >= 0; --i) {
        const SerTaskAction* action = tasks[i]->getAnyChangeStateAction();
        if (const auto editor = action ? getEpisodeDecorEditor(*tasks[i], *action) : nullptr) {
            const std::string base =
                baseStates.valueOr(tasks[i]->groupId(), SerGroup::DEFAULT_STATE);
            editor->setDecorStateImmediate(earlierState(tasks, i).value_or(base));
            // Put in front because the loop runs backwards: the finished list goes from the first
            // task to the last, ready to be undone in order.
            editors.insert(editors.begin(), editor);
        }
    }
    return editors;
}

Task<void> TasksActionViewer::flashIn() {
    // Marks the card as up, so that onTasksFinished() takes it away even if the reveal fails
    // between the two flashes.
    isSomeTimeLaterVisible_ = true;
    return someTimeLaterViewer_->show(Color(), FLASH_SECONDS, 0.2f, true);
}

Task<void> TasksActionViewer::flashOut() {
    isSomeTimeLaterVisible_ = false;
    return someTimeLaterViewer_->hide(FLASH_SECONDS, 0);
}

Task<void> TasksActionViewer::showRevealEpisodeBonusOverlay() {
    const WorldTaskController& line = worldRenderer_->mainTasksController();
    // Read before the save, which finishes the task and would make each first play look like a
    // replay.
    const bool wasDone = line.isMapTaskDone(currentTask_->fullTaskId);
    saveStateChange(*currentTask_, CompletedTask::ServerId_Done, TaskPricingMode::NoDecor);
    const TransactionBenefit& bonus =
        worldRenderer_->episodeInfo()->tasks().tasksList.episodeRevealBonus;
    // The task has been finished above all the same; only the overlay is left out.
    if (!bonus.hasBenefits()) {
        return completedTask();
    }
    // A script that is only replayed shows the bonus, and does not grant it again.
    if (sendToServer && !wasDone) {
        TransactionBenefitProcessor::Instance().applyBenefitOnClient(
            GameEconomyAnalyticsType::Standalone, bonus, RefererCategory::EpisodeRevealBonus,
            std::nullopt, currentTask_->fullTaskId.episodeId);
    }
    return tapToContinueOverlay_->showRevealBonus(bonus);
}

Task<void> TasksActionViewer::showEpisodeMilestoneBonus() {
    // A task without a milestone passes this step by, and the script goes straight on.
    if (!currentTask_->milestoneBenefit) {
        co_return;
    }
    // A pop-up is dropped while another is being opened.
    co_await waitUntil([] { return !PopUp::isOpenPending(); }, getCancellationToken(this));
    co_await RewardPopUp::show(parentScene_.lock(),
                               {*currentTask_->milestoneBenefit, RewardLayout::EpisodeMilestone});
}
