/*
 * Loads a hero's description from JSON and answers lookups on it by id, gesture, property or tab.
 * Most group questions pass through getAnyGroupById, which hides whether a group is single or
 * joined, and then go on to the group's own states. Lookups that return a pointer point into the
 * definition's own vectors, so the results hold only while the definition lives and its lists stay
 * unchanged. A miss at one step of a chain is passed on as null or nullopt, not reported.
 */
#include "world/hero/hero_definition.h"

#include "app/content/content_file.h"
#include "platform/base/lists.h"
#include "world/hero/hero_transition_animation.h"

using ContentFile::readBox;
using ContentFile::readEnum;

namespace {

/// The first element whose field has the id; an empty id names none.
template <class T, class Owner>
const T* findById(const std::vector<T>& list, std::string Owner::* field, std::string_view id) {
    // The empty test comes first because an element whose id was left empty would otherwise match
    // an empty request.
    return id.empty() ? nullptr
                      : Lists::findIf(list, [&](const T& each) { return each.*field == id; });
}

} // namespace

void IdleAnimationRequirement::fromJSON(const JSONObject& json) {
    json.read("taskId", taskId);
    readEnum(json, "taskStatus", taskStatus);
}

void HeroTransition::fromJSON(const JSONObject& json) {
    readEnum(json, "transition", transition);
    json.read("animation", animation);
}

void HeroIdleAnimation::fromJSON(const JSONObject& json) {
    json.read("idleAnimation", idleAnimation).read("requirements", requirements);
    episodeTabs = ContentFile::readEnums<EpisodeMainSceneTabType>(json, "episodeTabs");
}

// The nested pin goes through readHeroPin, the same reader that group task pins use.
void SerCustomEpisodePin::fromJSON(const JSONObject& json) {
    json.read("pinId", pinId);
    serPin = SerTaskEditorPin::readHeroPin(json.get<JSONObject>("serPin"));
}

void HeroSkinOverlayZone::fromJSON(const JSONObject& json) {
    json.read("taskGroupId", taskGroupId);
    bounds = readBox(json, "bounds");
}

void HeroZoomZone::fromJSON(const JSONObject& json) {
    json.read("zoneId", zoneId);
    bounds = readBox(json, "bounds");
}

const HeroZoomZone* HeroRenderingInfo::getZoomZone(std::string_view zoneId) const {
    return findById(zoomZones, &HeroZoomZone::zoneId, zoneId);
}

const HeroSkinOverlayZone* HeroRenderingInfo::getSkinOverlayZone(std::string_view groupId) const {
    return findById(skinOverlayZones, &HeroSkinOverlayZone::taskGroupId, groupId);
}

void HeroRenderingInfo::fromJSON(const JSONObject& json) {
    heroSize = ContentFile::readPoint(json, "heroSize");
    makeupZone = readBox(json, "makeupZone");
    heroZone = readBox(json, "heroZone");
    dialogZone = readBox(json, "dialogZone");
    boardTaskZone = readBox(json, "boardTaskZone");
    json.read("skinOverlayZones", skinOverlayZones).read("zoomZones", zoomZones);
}

const HeroTaskGroup* HeroDefinition::getGroupById(std::string_view groupId) const {
    // The field belongs to the base struct while the list holds the derived one, which is why
    // findById takes Owner apart from T.
    return findById(groups, &HeroTaskGroupBase::groupId, groupId);
}

const HeroTaskJoinedGroup* HeroDefinition::getJoinedGroupById(std::string_view groupId) const {
    return findById(joinedGroups, &HeroTaskGroupBase::groupId, groupId);
}

// If both lists hold the id, the single group hides the joined one. The result shows only the
// shared part; a caller that needs defaultSkin or singleGroupIds must use the typed lookup.
const HeroTaskGroupBase* HeroDefinition::getAnyGroupById(std::string_view groupId) const {
    const HeroTaskGroupBase* single = getGroupById(groupId);
    return single ? single : getJoinedGroupById(groupId);
}

const SerTaskEditorPin* HeroDefinition::getGroupTaskPin(std::string_view groupId,
                                                        GroupStateProperty property) const {
    const HeroTaskGroupBase* group = getAnyGroupById(groupId);
    if (!group) {
        return nullptr;
    }
    const SerTaskEditorPin* pin = Lists::findIf(
        group->taskPins, [&](const auto& each) { return each.groupProperty == property; });
    // The picture is tested after the search, so only the first pin with the property counts. If
    // that one has no sprite the result is null, even when a later pin with the same property has
    // one.
    return pin && !pin->sprite.empty() ? pin : nullptr;
}

// Unlike getGroupTaskPin, this returns a pin even if its sprite is empty.
const SerTaskEditorPin* HeroDefinition::getCustomPin(std::string_view pinId) const {
    const SerCustomEpisodePin* pin = findById(customPins, &SerCustomEpisodePin::pinId, pinId);
    return pin ? &pin->serPin : nullptr;
}

// A group listed in several sets is answered with the first of them, in list order.
const IncompatibleGroup* HeroDefinition::getIncompatibleGroup(std::string_view groupId) const {
    return Lists::findIf(incompatibleGroups,
                         [&](const auto& group) { return group.containsGroup(groupId); });
}

const StateDependentGroup* HeroDefinition::getStateDependentGroup(std::string_view groupId) const {
    const HeroTaskGroupBase* group = getAnyGroupById(groupId);
    // Points at the value inside the optional, so no copy is made and the group keeps ownership.
    return group && group->dependentGroups ? &*group->dependentGroups : nullptr;
}

const HeroTaskGroupState* HeroDefinition::getState(std::string_view groupId,
                                                   std::string_view stateId) const {
    const HeroTaskGroupBase* group = getAnyGroupById(groupId);
    return group ? group->getState(stateId) : nullptr;
}

// An unknown group, state or property gives nullopt. A property that is present with an empty
// value gives an empty string instead, so test the optional and not just the text.
std::optional<std::string>
HeroDefinition::getStatePropertyValue(std::string_view groupId, std::string_view stateId,
                                      GroupStateProperty property) const {
    const HeroTaskGroupState* state = getState(groupId, stateId);
    const HeroGroupStateProperty* found = state ? state->getProperty(property) : nullptr;
    return found ? std::optional(found->value) : std::nullopt;
}

// The replacement is sought among the states of groupId itself, with value as what property should
// become there. Nullopt means either that the group is unknown or that no state of it fits.
std::optional<std::string> HeroDefinition::getDependentGroupReplacementState(
    std::string_view groupId, std::string_view currentStateId, GroupStateProperty property,
    std::string_view value) const {
    const HeroTaskGroupBase* group = getAnyGroupById(groupId);
    return group ? group->getStatePropertyReplacement(currentStateId, property, value)
                 : std::nullopt;
}

bool HeroDefinition::hasTaskGroupProperty(std::string_view groupId,
                                          GroupStateProperty property) const {
    // One state that carries the property is enough, whatever its value, because the pointer from
    // getProperty is used as a yes or no.
    const HeroTaskGroupBase* group = getAnyGroupById(groupId);
    return group && Lists::findIf(group->states,
                                  [&](const auto& state) { return state.getProperty(property); });
}

const HeroTransition*
HeroDefinition::getTransitionAnimation(HeroTransitionAnimation gesture) const {
    // Only the first entry for a gesture is used, so alternative clips belong together in that
    // entry's animation list and not in a second entry.
    return Lists::findIf(transitions, [&](const auto& each) { return each.transition == gesture; });
}

std::vector<HeroIdleAnimation>
HeroDefinition::getAnimationsByTab(EpisodeMainSceneTabType tab) const {
    // Works on a copy, so the definition keeps its full list and the caller owns the result. Order
    // is kept. An animation with no episodeTabs is dropped for every tab: with tabs {} nothing can
    // match.
    std::vector<HeroIdleAnimation> animations = idleAnimations;
    std::erase_if(animations,
                  [&](const auto& each) { return !Lists::contains(each.episodeTabs, tab); });
    return animations;
}

// Does not set id, which is no part of what is read here; it has to be assigned separately.
void HeroDefinition::fromJSON(const JSONObject& json) {
    readEnum(json, "episodeHeroType", episodeHeroType);
    readEnum(json, "lookDirection", lookDirection);
    readEnum(json, "heroZonesLayout", heroZonesLayout);
    json.read("heroAnimation", heroAnimation)
        .read("episodePackage", episodePackage)
        .read("idleAnimations", idleAnimations)
        .read("taskExecutionIdleAnimation", taskExecutionIdleAnimation)
        .read("dialogIdleAnimation", dialogIdleAnimation)
        .read("decorSaleAnimation", decorSaleAnimation)
        .read("boardTaskIdleAnimation", boardTaskIdleAnimation)
        .read("boardTaskReadyIdleAnimation", boardTaskReadyIdleAnimation)
        .read("boardTaskShowAnimations", boardTaskShowAnimations)
        .read("transitions", transitions)
        .read("groups", groups)
        .read("joinedGroups", joinedGroups)
        .read("incompatibleGroups", incompatibleGroups)
        .read("groupDrawOrder", groupDrawOrder)
        .read("renderingInfo", renderingInfo)
        .read("customPins", customPins);
}
