/*
 * Checks a hero's definition against itself and against its skeleton, and returns the problems as
 * readable messages. A short-lived Validator runs its checks in a fixed order, and each adds to
 * one shared list, so a problem found early does not stop the later checks. Checks that apply to
 * both lists of groups receive them one at a time through a common wrapper. Neither the hero nor
 * the skeleton is changed.
 */
#include "world_view/tools/hero_definition_validator.h"

#include "platform/base/lists.h"
#include "platform/skeleton/skeleton_data.h"
#include "world/hero/hero_definition.h"
#include "world/hero/hero_transition_animation.h"

#include <fmt/core.h>

#include <map>

namespace {

/// The names that occur more than once in the list, each once.
template <class List, class NameOf>
auto getDuplicates(const List& list, NameOf nameOf) {
    OrderedSet<std::string> duplicates;
    std::map<std::string, int> counts;
    for (const auto& each : list) {
        // All names are counted before any is collected, since the first of two equal names cannot
        // be told apart until the second is seen. The list a, b, a gives just a.
        ++counts[nameOf(each)];
    }
    for (const auto& each : list) {
        if (counts[nameOf(each)] > 1) {
            duplicates.insert(nameOf(each));
        }
    }
    return duplicates;
}

/// One of a hero's two lists of groups.
struct GroupList {
    // A template, because the hero's two lists hold different group types; both are kept as
    // pointers to the shared base. The pointers lead into the hero's own vectors, which must stay
    // unchanged while this is in use.
    template <class Group>
    GroupList(const char* listName, const std::vector<Group>& list) : name(listName) {
        for (const Group& group : list) {
            groups.push_back(&group);
        }
    }

    const char* name;
    std::vector<const HeroTaskGroupBase*> groups;
};

// Holds references to the hero and the skeleton, so both must outlive it.
class Validator {
public:
    Validator(const HeroDefinition& hero, const SkeletonData& skeleton)
        : hero_(hero), skeleton_(skeleton) {}

    // Callable only on a temporary, because it moves the findings out and leaves nothing for a
    // second run. The order of the calls is the order of the messages.
    std::vector<std::string> run() && {
        checkEpisodePackage();
        forBothLists(&Validator::checkDuplicateGroup);
        forBothLists(&Validator::checkGroupsTransition);
        checkDuplicateTransitions();
        checkSkeletonAnimations();
        forBothLists(&Validator::checkSkinsInGroup);
        forBothLists(&Validator::checkGroupStateProperties);
        checkIncompatibleGroups();
        forBothLists(&Validator::checkStateDependentGroups);
        checkGroupDrawOrder();
        return std::move(findings_);
    }

private:
    // The format string is checked against its arguments when compiling, so it has to be a
    // constant.
    template <class... Args>
    void report(fmt::format_string<Args...> format, Args&&... args) {
        findings_.push_back(fmt::format(format, std::forward<Args>(args)...));
    }

    // Runs the check for each list separately, with the name that the messages use as the start of
    // a path.
    void forBothLists(void (Validator::*check)(const GroupList&)) {
        (this->*check)({"Groups", hero_.groups});
        (this->*check)({"JoinedGroups", hero_.joinedGroups});
    }

    void checkEpisodePackage() {
        // Only a main hero must have a package; for the other types an empty one is accepted.
        if (hero_.episodeHeroType == EpisodeHeroType::MainHero && hero_.episodePackage.empty()) {
            report("Main hero has missing episode package.");
        }
    }

    // Compares ids within one list only; an id used once in each list is not reported here.
    void checkDuplicateGroup(const GroupList& list) {
        for (const auto& id :
             getDuplicates(list.groups, [](auto* group) { return group->groupId; })) {
            report("this group is duplicate: {}/{}", list.name, id);
        }
    }

    void checkGroupsTransition(const GroupList& list) {
        for (const HeroTaskGroupBase* group : list.groups) {
            // State ids need to be unique only within their group, so each group is searched by
            // itself.
            for (const auto& id :
                 getDuplicates(group->states, [](auto& state) { return state.stateId; })) {
                report("This state id is a duplicate: {}/{}/States/{}", list.name, group->groupId,
                       id);
            }
            for (const HeroTaskGroupState& state : group->states) {
                if (!isServed(state.transitionAnimation)) {
                    report("Transition animation is not found in Transitions: "
                           "{}/{}/States/{}/Transition animation/{}",
                           list.name, group->groupId, state.stateId,
                           enumName(state.transitionAnimation));
                }
            }
        }
    }

    // None needs no transition. Any other gesture needs an entry whose first clip is named; later
    // clips do not matter here, and whether the skeleton has them is left to
    // checkSkeletonAnimations.
    bool isServed(HeroTransitionAnimation gesture) const {
        const HeroTransition* transition = hero_.getTransitionAnimation(gesture);
        return gesture == HeroTransitionAnimation::None ||
               (transition && !transition->animation.empty() && !transition->animation[0].empty());
    }

    void checkDuplicateTransitions() {
        // Compared by enum name, because getDuplicates counts strings and the message needs the
        // name anyway.
        const auto gestureOf = [](const HeroTransition& each) { return enumName(each.transition); };
        for (const std::string& gesture : getDuplicates(hero_.transitions, gestureOf)) {
            report("This transitions is duplicate: Transitions/{}", gesture);
        }
    }

    void checkSkeletonAnimations() {
        // Both idle lists report under the same heading, so a message does not tell which of them
        // holds the clip.
        for (const auto* idles : {&hero_.idleAnimations, &hero_.taskExecutionIdleAnimation}) {
            for (const HeroIdleAnimation& idle : *idles) {
                checkClip("IdleAnimations/idleAnimation", idle.idleAnimation);
            }
        }
        for (const HeroTransition& transition : hero_.transitions) {
            // Every entry of a clip list is looked up, even an empty name, unlike the single clips
            // further down.
            for (const std::string& clip : transition.animation) {
                checkClip("Transitions/" + enumName(transition.transition), clip);
            }
        }
        for (const std::string& clip : hero_.boardTaskShowAnimations) {
            checkClip("BoardTaskShowAnimations", clip);
        }
        // These four are optional: an empty name means that none is set, and only a named clip
        // must exist in the skeleton.
        for (const std::string& clip :
             {hero_.dialogIdleAnimation, hero_.decorSaleAnimation, hero_.boardTaskIdleAnimation,
              hero_.boardTaskReadyIdleAnimation}) {
            if (!clip.empty()) {
                checkClip("IdleAnimations", clip);
            }
        }
    }

    void checkClip(const std::string& place, const std::string& clip) {
        if (!skeleton_.findClip(clip)) {
            report("This skeleton animation is not found: {}/{}", place, clip);
        }
    }

    void checkSkinsInGroup(const GroupList& list) {
        for (const HeroTaskGroupBase* group : list.groups) {
            for (const HeroTaskGroupState& state : group->states) {
                // A state can name a single skin and a list of them, and both are checked.
                checkSkin(list, state.skin);
                for (const std::string& skin : state.skins) {
                    checkSkin(list, skin);
                }
            }
        }
    }

    void checkSkin(const GroupList& list, const std::string& skin) {
        // An empty name stands for no skin of its own and passes. The message names the list and
        // the skin, but not the group.
        if (!skin.empty() && !skeleton_.findSkin(skin)) {
            report("This skin in not found in skeleton: {}/{}", list.name, skin);
        }
    }

    void checkGroupStateProperties(const GroupList& list) {
        for (const HeroTaskGroupBase* group : list.groups) {
            for (const HeroTaskGroupState& state : group->states) {
                checkStateProperties(group->groupId, state);
            }
        }
    }

    void checkStateProperties(const std::string& groupId, const HeroTaskGroupState& state) {
        const auto nameOf = [](const HeroGroupStateProperty& each) { return enumName(each.name); };
        // Gives one message per state however many properties repeat, while each property with an
        // empty value below gets its own.
        if (!getDuplicates(state.stateProperties, nameOf).empty()) {
            report("Duplicate properties in {}/{} state", groupId, state.stateId);
        }
        for (const HeroGroupStateProperty& property : state.stateProperties) {
            if (property.value.empty()) {
                report("Missing value in {0}/{1}/{2} property", groupId, state.stateId,
                       nameOf(property));
            }
        }
    }

    void checkIncompatibleGroups() {
        for (size_t position = 0; position < hero_.incompatibleGroups.size(); ++position) {
            for (const IncompatibleTaskGroup& entry :
                 hero_.incompatibleGroups[position].taskGroups) {
                // The position is passed on because these entries are reported by their index,
                // counted from zero.
                checkHiddenState(position, entry);
            }
        }
    }

    void checkHiddenState(size_t position, const IncompatibleTaskGroup& entry) {
        const auto& [groupId, stateId] = entry;
        const HeroTaskGroupBase* group = hero_.getAnyGroupById(groupId);
        // The state is looked up only in a group that exists, and the branches below run from the
        // broadest problem to the narrowest, so an entry yields one message at most.
        const HeroTaskGroupState* state = group ? group->getState(stateId) : nullptr;
        if (!group) {
            report(R"([Incompatible Groups] "Element {}" has missing group with id "{}".)",
                   position, groupId);
        } else if (!state) {
            report(R"([Incompatible Groups] "Element {}/{}" has missing hidden state "{}".)",
                   position, groupId, stateId);
        } else if (!state->skin.empty()) {
            // The "default" skin of the message is an empty name in the data, so any named skin is
            // reported.
            report(R"([Incompatible Groups] Hidden state "{}/{}" must have "default" skin.)",
                   groupId, stateId);
        } else if (!std::ranges::all_of(state->skins, [](auto& skin) { return skin.empty(); })) {
            // An empty list passes, as do two empty names; an empty name followed by "hat" is
            // reported.
            report(R"([Incompatible Groups] Hidden state "{}/{}" must have "default" skins )"
                   "or empty list.",
                   groupId, stateId);
        }
    }

    void checkStateDependentGroups(const GroupList& list) {
        for (const HeroTaskGroupBase* group : list.groups) {
            // Groups without dependents are skipped here, which lets checkDependentGroups read the
            // optional part without asking again.
            if (group->dependentGroups && !group->dependentGroups->groupIds.empty()) {
                checkDependentGroups(*group);
            }
        }
    }

    void checkDependentGroups(const HeroTaskGroupBase& group) {
        const auto& [childIds, property] = *group.dependentGroups;
        // The property must be on the parent's states as well as on those of each child. For a
        // child, the place reads like "body -> arm", so the message shows which parent asks for
        // it.
        checkStatesHave(property, group, group.groupId);
        for (const std::string& childId : childIds) {
            if (const HeroTaskGroupBase* child = hero_.getAnyGroupById(childId)) {
                checkStatesHave(property, *child, group.groupId + " -> " + childId);
            } else {
                report(R"([Dependent Groups] "{}" has missing dependent group id "{}".)",
                       group.groupId, childId);
            }
        }
    }

    void checkStatesHave(GroupStateProperty property, const HeroTaskGroupBase& group,
                         const std::string& place) {
        for (const HeroTaskGroupState& state : group.states) {
            // Every state needs the property, so a group with three states that all lack it gives
            // three messages.
            if (!state.getProperty(property)) {
                report(R"([Dependent Groups] "{}/{}" has missing state property "{}".)", place,
                       state.stateId, enumName(property));
            }
        }
    }

    void checkGroupDrawOrder() {
        constexpr std::string_view ADVICE = "Refresh draw order groups list.";
        // The draw order and the groups are compared both ways: first for ids in the order that
        // have no group, then for groups that the order leaves out. Joined groups are not required
        // to appear in it.
        for (const std::string& groupId : hero_.groupDrawOrder) {
            if (!hero_.getGroupById(groupId)) {
                report(R"([Group Draw Order] There is no group with id "{}". {})", groupId, ADVICE);
            }
        }
        for (const HeroTaskGroup& group : hero_.groups) {
            if (!Lists::contains(hero_.groupDrawOrder, group.groupId)) {
                report(R"([Group Draw Order] There is no order for group "{}". {})", group.groupId,
                       ADVICE);
            }
        }
    }

    const HeroDefinition& hero_;
    const SkeletonData& skeleton_;
    std::vector<std::string> findings_;
};

} // namespace

std::vector<std::string> HeroDefinitionValidator::checkValidation(const HeroDefinition& hero,
                                                                  const SkeletonData& skeleton) {
    // An empty result means that none of the checks found a problem.
    return Validator(hero, skeleton).run();
}
