/*
 * Checks that a task's steps can be played against the room or the main hero of its episode.
 * checkMapTask asks for a title, icon sprites and a step that saves, then goes on to checkScript,
 * which builds one ScriptCheck and hands it the steps in order, each with its own place.
 * ScriptCheck looks up the task's group once, in its constructor, and sets at most one of
 * roomGroup_ and heroGroup_. checkGroup has to succeed before the checks of states, choices and
 * icons, because these read the group without testing it.
 */
#include "world_view/tools/task_check.h"

#include "platform/base/lists.h"
#include "world/content/ser_world.h"
#include "world/content/world_game_content.h"
#include "world/content/world_holder.h"
#include "world/hero/hero_definition.h"
#include "world/hero/hero_transition_animation.h"
#include "world/progress/player_worlds.h"

namespace {

constexpr int INITIAL_SERVER_ID_PAID_DECOR = 15;
constexpr int MAX_PAID_DECOR = 55;

// Tells whether a step lets the task count as saved. ChangeStateTemporary is not named here, so it
// does not count by its type.
bool saves(const SerTaskAction& step) {
    using enum TaskActionType;
    return step.isChoice() || step.type == ChangeState || step.type == MarkTaskDone ||
           step.type == EpisodeRevealBonus;
}

/// The checks of one task's steps, against the group that the task changes.
class ScriptCheck {
public:
    // Looks up the group but reports nothing: a group that is not found matters only once a step
    // needs it, and checkGroup reports it then. The object keeps a reference to the task and
    // pointers into the episode's data, so both have to outlive it.
    ScriptCheck(const SerTask& task, const EpisodeInfo& episode)
        : task_(task), hero_(episode.package().mainHero.get()) {
        if (task.taskMode == EpisodeTaskMode::RoomDecoration && episode.room()) {
            roomGroup_ = episode.room()->getStateGroup(task.groupId());
        } else if (task.taskMode == EpisodeTaskMode::HeroDecoration && hero_) {
            heroGroup_ = hero_->getAnyGroupById(task.groupId());
        }
    }

    void checkStep(const SerTaskAction& step, const StoryFindings& findings) const {
        using enum TaskActionType;
        switch (step.type) {
        case BigDialog:
            checkDialog(step.dialogId(), findings);
            break;
        case ChangeState:
            if (checkGroup(step, findings)) {
                checkDecor(step.serverId1(), findings);
            }
            break;
        case ChangeStateTemporary:
            if (checkGroup(step, findings)) {
                checkState(step.stateId(), findings);
            }
            break;
        case ChangeStateChoose:
        case ChooseAvatarState:
            if (checkGroup(step, findings)) {
                checkChoice(step, findings);
            }
            break;
        case HeroAnimation:
            if (!hero_ || !hero_->getTransitionAnimation(step.heroAnimation())) {
                findings.add(R"(the hero has no gesture "{}")", enumName(step.heroAnimation()));
            }
            break;
        case EpisodeReveal:
            // checkOverlay dereferences hero_, so an episode without a main hero skips it.
            if (hero_) {
                checkOverlay(step, step.overlayZoneId(), findings);
            }
            break;
        case CameraFocusOn:
        case GivePrize:
            findings.add("the game cannot play this kind of step");
            break;
        default:
            break;
        }
    }

private:
    void checkDialog(const std::string& dialogId, const StoryFindings& findings) const {
        const SerDialog* dialog = WorldHolder::Instance().dialogs->getDialog(dialogId);
        if (!dialog) {
            findings.add(R"(there is no dialog "{}")", dialogId);
            return;
        }
        for (size_t i = 0; i < dialog->phrases.size(); ++i) {
            if (isAnotherEpisodesHero(dialog->phrases[i])) {
                findings.add("phrase {}: {} would wear the look of this episode's hero", i + 1,
                             dialog->phrases[i].hero);
            }
        }
    }

    /// A main hero's skeleton is dressed like the hero on screen, whoever that is.
    bool isAnotherEpisodesHero(const SerDialogPhrase& phrase) const {
        // A speaker who is not found passes here; checkPhrase reports that from the dialog's own
        // file.
        const MDialogHero* speaker = MDialogHeroesHolder::Instance().heroes.find(phrase.hero);
        const HeroDefinition* figure = speaker ? speaker->skeletonHeroDefinition.get() : nullptr;
        // Heroes are compared by address. In an episode without a main hero, hero_ is null, and a
        // main hero's skeleton counts as another's.
        return figure && phrase.heroAnimationType != HeroAnimationType::Sprite &&
               figure->episodeHeroType == EpisodeHeroType::MainHero && figure != hero_;
    }

    // Returns false only when the group is missing. The overlay and zoom zone findings let the
    // caller go on to the states, so one step can give several lines.
    bool checkGroup(const SerTaskAction& step, const StoryFindings& findings) const {
        if (!roomGroup_ && !heroGroup_) {
            findings.add(R"(there is no {} group "{}")", enumName(task_.taskMode), task_.groupId());
            return false;
        }
        // An overlay that changes a group's state uses the zone named by the group id, while
        // EpisodeReveal names its zone itself. heroGroup_ is set only together with hero_, which
        // is why hero_ is dereferenced without a test.
        if (heroGroup_ && step.type != TaskActionType::ChangeStateTemporary &&
            step.decorChangeStateType() == DecorChangeStateType::OverlayAnimation) {
            checkOverlay(step, task_.groupId(), findings);
        }
        if (heroGroup_ && step.manualFocus() &&
            !hero_->renderingInfo.getZoomZone(step.heroZoomZoneId())) {
            findings.add(R"(the hero has no zoom zone "{}")", step.heroZoomZoneId());
        }
        return true;
    }

    void checkOverlay(const SerTaskAction& step, const std::string& zoneId,
                      const StoryFindings& findings) const {
        if (!WorldGameContent::Instance()->heroOverlayAnimations.getOverlayAnimation(
                step.overlayAnimation())) {
            findings.add(R"(there is no overlay effect "{}")", step.overlayAnimation());
        }
        if (!hero_->renderingInfo.getSkinOverlayZone(zoneId)) {
            findings.add(R"(the hero has no overlay zone "{}")", zoneId);
        }
    }

    void checkChoice(const SerTaskAction& step, const StoryFindings& findings) const {
        if (step.type == TaskActionType::ChooseAvatarState) {
            checkAvatarChoice(findings);
            return;
        }
        std::vector<int> offered{step.serverId1(), step.serverId2(), step.serverId3()};
        // The count keeps the first free decors: 2 keeps serverId1 and serverId2, 5 is cut to 3,
        // and -1 becomes 0. Without the clamp a large count would add zeros as server ids, and a
        // negative one would turn into a huge size.
        offered.resize(std::clamp(task_.activeOldFreeDecorsCount, 0, Lists::count(offered)));
        if (offered.empty()) {
            findings.add("it offers no free decor");
        }
        // Paid decors join the same list after the test for emptiness, so checkOffered also finds
        // a state that is offered both free and for a price.
        for (const int serverId : task_.paidDecorOrder) {
            checkPaidDecor(serverId, findings);
            offered.push_back(serverId);
        }
        checkOffered(offered, findings);
    }

    /// The avatar's chooser lists the whole price list, its free variants and the low server ids
    /// included, so every entry of it needs a state and an icon.
    void checkAvatarChoice(const StoryFindings& findings) const {
        std::vector<int> offered;
        for (const SerTask::PricePair& entry : task_.paidDecorPrices) {
            offered.push_back(entry.serverId);
        }
        if (offered.empty()) {
            findings.add("its price list offers no decor");
        }
        // The order list adds nothing to offered and is tested for prices alone; the range that
        // checkPaidDecor demands does not apply here.
        for (const int serverId : task_.paidDecorOrder) {
            if (!task_.getPaidDecor(serverId)) {
                findings.add("the paid decor {} has no price", serverId);
            }
        }
        checkOffered(offered, findings);
    }

    void checkOffered(const std::vector<int>& offered, const StoryFindings& findings) const {
        OrderedSet<std::string> states;
        for (const int serverId : offered) {
            // A decor that is not sound gives no state and is skipped below, which matters because
            // hasIcon dereferences what getState finds.
            const std::optional<std::string> state = checkDecor(serverId, findings);
            // Duplicates are found by state, not by server id: if 15 and 16 both lead to "red",
            // the second is reported. The icon was looked at the first time.
            if (state && !states.insert(*state)) {
                findings.add(R"(it offers the state "{}" twice)", *state);
            } else if (state && !hasIcon(*state)) {
                findings.add(R"(the state "{}" has no icon for the chooser)", *state);
            }
        }
    }

    void checkPaidDecor(int serverId, const StoryFindings& findings) const {
        // The last id belongs to the range: 15 + 55 - 1 = 69, so 69 passes and 70 is reported.
        constexpr int LAST = INITIAL_SERVER_ID_PAID_DECOR + MAX_PAID_DECOR - 1;
        if (serverId < INITIAL_SERVER_ID_PAID_DECOR || serverId > LAST) {
            findings.add("the paid decor {} is not between {} and {}", serverId,
                         INITIAL_SERVER_ID_PAID_DECOR, LAST);
        }
        if (!task_.getPaidDecor(serverId)) {
            findings.add("the paid decor {} has no price", serverId);
        }
    }

    /// Gives the decor's state, if that is sound.
    std::optional<std::string> checkDecor(int serverId, const StoryFindings& findings) const {
        if (serverId < CompletedTask::ServerId_Done) {
            findings.add("the server id {} is too low to count the task as done", serverId);
        }
        const std::optional<std::string> state = task_.getStateByServerId(serverId);
        if (!state) {
            findings.add("the server id {} has no state", serverId);
        }
        return state && checkState(*state, findings) ? state : std::nullopt;
    }

    bool checkState(const std::string& state, const StoryFindings& findings) const {
        const bool exists =
            heroGroup_ ? heroGroup_->getState(state) != nullptr : changesRoom(state);
        if (!exists) {
            findings.add(R"(the group "{}" has no state "{}")", task_.groupId(), state);
        }
        return exists;
    }

    /// A room's state needs no picture of its own when all it does is to clear something away.
    bool changesRoom(const std::string& state) const {
        // Example: the one conditional part is visible in "red". Then "red" passes, and "blue"
        // fails, as it neither shows the part nor clears away a default look. If the part is
        // visible in DEFAULT_STATE instead, "blue" passes, because it takes the part away. The
        // empty state passes only when a part lists it.
        bool showsSomething = false;
        bool hasOtherLooks = false;
        for (const SerGroup* part : roomGroup_->stateGroups) {
            if (part->isConditionalGroup()) {
                showsSomething |= part->visibleInStates->contains(state);
                hasOtherLooks |= !part->visibleInStates->contains(SerGroup::DEFAULT_STATE);
            }
        }
        return showsSomething || (!hasOtherLooks && !state.empty());
    }

    bool hasIcon(const std::string& state) const {
        // Needs a state that checkState has passed, since the hero's state is dereferenced
        // untested.
        return !(heroGroup_ ? heroGroup_->getState(state)->stateIcon
                            : roomGroup_->getStateIconSprite(state))
                    .empty();
    }

    const SerTask& task_;
    const HeroDefinition* hero_;
    // Both groups stay null when the task has neither decoration mode or the lookup finds nothing.
    const SerGroup* roomGroup_ = nullptr;
    const HeroTaskGroupBase* heroGroup_ = nullptr;
};

} // namespace

void TaskCheck::checkMapTask(const SerTask& task, const EpisodeInfo& episode,
                             const StoryFindings& findings) {
    if (task.title().empty()) {
        findings.add("it has no title");
    }
    for (const std::string& icon : {task.icon(), task.customPinIcon}) {
        if (!icon.empty()) {
            findings.checkSprite(episode.package().taskSprite(icon));
        }
    }
    // A task without steps is reported too, as none_of holds for an empty list.
    if (std::ranges::none_of(task.actions, saves)) {
        findings.add("no step saves it, so it would never be done");
    }
    checkScript(task, episode, findings);
}

void TaskCheck::checkScript(const SerTask& task, const EpisodeInfo& episode,
                            const StoryFindings& findings) {
    const ScriptCheck check(task, episode);
    for (size_t i = 0; i < task.actions.size(); ++i) {
        const SerTaskAction& step = task.actions[i];
        check.checkStep(step, findings.at(fmt::format("step {} ({})", i + 1, enumName(step.type))));
    }
}
