/*
 * Works out which skins a hero wears and keeps her skeleton moving. composeSkins takes the skins
 * that her state asks for, adds defaults for undecided groups and sorts them for drawing, and
 * refreshSkin puts the result on the skeleton. Animation is ruled by the counter playback_: an
 * idle loop or one-off clip takes a new number, and after a wait it carries on only while that
 * number is the latest. applyState joins the two halves, as it changes a group, dresses her again
 * and may play a gesture, after which idling resumes.
 */
#include "world_view/hero/hero_controller.h"

#include "core/util/u_random.h"
#include "framework/subjects/subject_context.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/base/presence.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_data.h"
#include "world/hero/hero_definition.h"
#include "world/hero/hero_transition_animation.h"

REGISTER_COMPONENT(SkeletonController);
REGISTER_COMPONENT(HeroController);

namespace {

/// Where a group that the draw order forgot is sorted.
constexpr int UNORDERED = 1000;

/// A skin that asks to dress one single group.
struct SkinStatePriority {
    // May be empty: the entry still competes for its group, and composeSkins drops it at the end.
    std::string skin;
    std::string taskGroupId;
    int priority = 0;
};

/// Keeps for each single group the skin of the highest priority, and of equals the first.
class SkinChoice {
public:
    void offer(const SkinStatePriority& skin) {
        SkinStatePriority* rival = Lists::findIf(
            winners, [&](const auto& each) { return each.taskGroupId == skin.taskGroupId; });
        // Offers of priority 1, 3 and 3 for one group leave the second, as 3 > 1 replaces and 3 >
        // 3 does not. The order of the offers therefore settles ties.
        if (!rival) {
            winners.push_back(skin);
        } else if (skin.priority > rival->priority) {
            *rival = skin;
        }
    }

    // Pairs skins[i] with singleGroupIds[i], all at the priority of the joined group. Lists of
    // unequal length are paired up to the shorter one, so three skins and two groups make two
    // offers.
    void offer(const HeroTaskJoinedGroup& group, const std::vector<std::string>& skins) {
        for (size_t i = 0; i < std::min(skins.size(), group.singleGroupIds.size()); ++i) {
            offer({skins[i], group.singleGroupIds[i], group.priority});
        }
    }

    std::vector<SkinStatePriority> winners;
};

const HeroTaskGroupState* getState(const HeroTaskGroupBase& group, const std::string& stateId) {
    const HeroTaskGroupState* state = group.getState(stateId);
    if (!state) {
        Log::warning("State is missing in hero definition {} -> {}", group.groupId, stateId);
    }
    return state;
}

// Single and joined groups go into the same choice, so a joined state can take a single group from
// that group's own state by a higher priority. An unknown group or state is logged and offers
// nothing.
std::vector<SkinStatePriority> chosenSkins(const HeroDefinition& hero, const HeroState& look) {
    SkinChoice choice;
    for (const auto& [groupId, stateId] : look.taskGroupStates) {
        const HeroTaskGroupBase* group = hero.getAnyGroupById(groupId);
        if (!group) {
            Log::warning("Group is missing in hero definition {}", groupId);
        } else if (const HeroTaskGroupState* state = getState(*group, stateId)) {
            if (hero.getGroupById(groupId)) {
                choice.offer({state->skin, groupId, group->priority});
            } else {
                // The group was found but is not a single one, so it is taken to be joined and the
                // pointer is used unchecked.
                choice.offer(*hero.getJoinedGroupById(groupId), state->skins);
            }
        }
    }
    return choice.winners;
}

std::vector<SkinStatePriority> defaultSkins(const HeroDefinition& hero, const HeroState& look,
                                            const std::vector<SkinStatePriority>& chosen) {
    // A group is decided if the look names it, or if a chosen joined state already dresses it.
    const auto isDecided = [&](const std::string& groupId) {
        return look.taskGroupStates.contains(groupId) ||
               Lists::findIf(chosen, [&](const auto& skin) { return skin.taskGroupId == groupId; });
    };
    SkinChoice choice;
    // Joined groups are offered first, so at equal priority their default beats the single group's
    // own.
    for (const HeroTaskJoinedGroup& group : hero.joinedGroups) {
        if (!isDecided(group.groupId)) {
            choice.offer(group, group.defaultSkins);
        }
    }
    for (const HeroTaskGroup& group : hero.groups) {
        if (!isDecided(group.groupId)) {
            choice.offer({group.defaultSkin, group.groupId, group.priority});
        }
    }
    return choice.winners;
}

} // namespace

void SkeletonController::initSkeletonData(const std::string& skeletonName) {
    skeletonWidget_->load(skeletonName);
    skeletonWidget_->stop();
}

void SkeletonController::resetSkeletonState() {
    skeletonWidget_->stop();
}

// The token is ignored here. The override in HeroController uses it to decide whether idling
// resumes.
Task<bool> SkeletonController::playSingleAnimation(std::string clip, CancellationToken) {
    return playAnimationInternal(std::move(clip));
}

Task<bool> SkeletonController::playAnimationInternal(std::string clip) {
    if (skeletonWidget_->hasClip(clip)) {
        co_return co_await skeletonWidget_->play(clip);
    }
    Log::warning("Animation not found {}", clip);
    // The failure is reported a frame later, so a caller that tries again does not spin within one
    // frame.
    co_await nextFrame();
    co_return false;
}

HeroController::HeroController() = default;
HeroController::~HeroController() = default;

std::vector<std::string> HeroController::composeSkins(const HeroDefinition& hero,
                                                      const HeroState& state) {
    std::vector<SkinStatePriority> skins = chosenSkins(hero, state);
    // The chosen skins must be complete by now, because defaultSkins reads them to see which
    // groups are covered.
    Lists::append(skins, defaultSkins(hero, state, skins));
    // The first group in groupDrawOrder ends up at the bottom. An unlisted group gets 1000 and so
    // lies above the listed ones, as long as the list is shorter than that.
    Lists::sortBy(skins, [&](const SkinStatePriority& skin) {
        const int index = Lists::indexOf(hero.groupDrawOrder, skin.taskGroupId);
        return index < 0 ? UNORDERED : index;
    });

    std::vector<std::string> names;
    for (const SkinStatePriority& skin : skins) {
        if (!skin.skin.empty()) {
            names.push_back(skin.skin);
        }
    }
    return names;
}

void HeroController::init(Ref<HeroDefinition> heroDefinition, HeroState initialState,
                          std::vector<std::string> idleAnimations) {
    // Retires the old idle loop before its hero is replaced. The skeleton is then loaded before
    // refreshSkin, which needs it to look up skins, and idling starts last.
    stopIdleAnimations();
    heroDefinition_ = std::move(heroDefinition);
    heroState_ = std::move(initialState);
    initSkeletonData(heroDefinition_->heroAnimation);
    refreshSkin();
    setIdleAnimations(std::move(idleAnimations), true);
}

void HeroController::frame(const Rect& zone, const Rect& place) {
    // The smaller ratio lets the whole zone fit without distortion. A zone of 200x400 in a place
    // of 150x200 gives min(0.75, 0.5) = 0.5. With the zone's centre at (0, 300) and the place's at
    // (100, 200), the object goes to (100, 50), which brings the two centres together.
    const float scale = std::min(place.width() / zone.width(), place.height() / zone.height());
    sceneObject().setScale(scale);
    sceneObject().setPosition(place.center() - zone.center() * scale);
    // Her boxes are in the units of `heroSize`, which need not be those of her drawing.
    if (const Skeleton* skeleton = skeletonWidget().skeleton()) {
        // A heroSize 600 high and a drawing 1200 high give 0.5. This scale is the widget's own and
        // multiplies with that of the object.
        skeletonWidget().setScale(heroDefinition_->renderingInfo.heroSize.y /
                                  skeleton->data().frame.height());
    }
}

void HeroController::refreshSkin() {
    Skeleton* skeleton = skeletonWidget().skeleton();
    if (!skeleton) {
        return;
    }
    std::vector<std::string> skins = composeSkins(*heroDefinition_, heroState_);
    // A skin that the skeleton lacks is left out with a warning, and the others are still worn.
    std::erase_if(skins, [&](const std::string& skin) {
        const bool isMissing = !skeleton->data().findSkin(skin);
        if (isMissing) {
            Log::warning("Child skin not found {}", skin);
        }
        return isMissing;
    });
    skeleton->setSkins(skins);
}

void HeroController::setIdleAnimations(std::vector<std::string> clips, bool playImmediate) {
    heroIdleAnimations_ = std::move(clips);
    // A running loop reads the new list at its next pick. A loop that ended for lack of clips will
    // not, so a new one is started. Both numbers begin at 0, so a controller that has played
    // nothing counts as dormant too.
    if (playImmediate || dormantLoop_ == playback_) {
        playIdleAnimationsAsync();
    }
}

Task<void> HeroController::playIdleAnimationsAsync() {
    // Taking a new number makes any earlier loop stop once its current wait is over.
    const int loop = ++playback_;
    while (loop == playback_ && !heroIdleAnimations_.empty()) {
        if (PlayerPresence::isAway()) {
            // She stands still in the pose between two clips until someone plays again.
            co_await idleUntil([] { return !PlayerPresence::isAway(); },
                               getCancellationToken(this));
            continue;
        }
        if (!co_await playAnimationInternal(URandom::getArrayRandomElement(heroIdleAnimations_))) {
            // Cut short, or missing: either way this frame is not the one to try again in.
            co_await nextFrame(getCancellationToken(this));
        }
    }
    dormantLoop_ = loop;
}

Task<bool> HeroController::playSingleAnimation(std::string clip, CancellationToken token) {
    // If the idle loop is 4, this clip takes 5 and the loop ends. Should another clip take 6
    // meanwhile, this one finds 5 != 6 and leaves the return to idling to it.
    const int playback = ++playback_;
    const bool hasEnded = co_await playAnimationInternal(std::move(clip));
    if (playback == playback_ && !token.isCancelled() && !isGone()) {
        playIdleAnimationsAsync();
    }
    co_return hasEnded;
}

Task<bool> HeroController::playSingleAnimation(HeroTransitionAnimation gesture,
                                               CancellationToken token) {
    const HeroTransition* transition =
        heroDefinition_ ? heroDefinition_->getTransitionAnimation(gesture) : nullptr;
    // Returns before playback_ is touched, so a gesture without clips does not disturb the idling.
    if (!transition || transition->animation.empty()) {
        return completedTask(false);
    }
    return playSingleAnimation(URandom::getArrayRandomElement(transition->animation),
                               std::move(token));
}

Task<void> HeroController::applyState(std::string groupId, std::string stateId,
                                      bool playTransitionAnimation) {
    const HeroTaskGroupBase* group = heroDefinition_->getAnyGroupById(groupId);
    const HeroTaskGroupState* state =
        group && !stateId.empty() ? getState(*group, stateId) : nullptr;
    if (state) {
        heroState_.taskGroupStates.set(groupId, stateId);
    } else {
        // The entry is erased rather than stored empty, because a group named in the look counts
        // as decided and would get no default skin.
        heroState_.taskGroupStates.erase(groupId);
    }
    // She is dressed first, so the gesture already shows the new look.
    refreshSkin();
    if (playTransitionAnimation && state &&
        state->transitionAnimation != HeroTransitionAnimation::None) {
        co_await playSingleAnimation(state->transitionAnimation);
    }
}
