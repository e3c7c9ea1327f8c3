/*
 * Reads the groups, states and properties that make up a hero's changeable look, and searches
 * them. A group holds states, a state holds named properties, and getStatePropertyReplacement
 * compares those properties to move from one state to a sibling. The fromJSON methods are not
 * virtual, so each derived group calls the base one itself before reading its own fields.
 */
#include "world/hero/hero_task_group.h"

#include "app/content/content_file.h"
#include "platform/base/lists.h"
#include "world/hero/hero_transition_animation.h"

void HeroGroupStateProperty::fromJSON(const JSONObject& json) {
    ContentFile::readEnum(json, "name", name);
    json.read("value", value);
}

const HeroGroupStateProperty* HeroTaskGroupState::getProperty(GroupStateProperty name) const {
    // If a name is repeated, only its first value is seen.
    return Lists::findIf(stateProperties, [&](const auto& each) { return each.name == name; });
}

void HeroTaskGroupState::fromJSON(const JSONObject& json) {
    json.read("stateId", stateId).read("stateIcon", stateIcon);
    json.read("stateProperties", stateProperties).read("skin", skin).read("skins", skins);
    ContentFile::readEnum(json, "transitionAnimation", transitionAnimation);
}

void StateDependentGroup::fromJSON(const JSONObject& json) {
    json.read("groupIds", groupIds);
    ContentFile::readEnum(json, "property", property);
}

const HeroTaskGroupState* HeroTaskGroupBase::getState(std::string_view stateId) const {
    return stateId.empty()
               ? nullptr
               : Lists::findIf(states, [&](const auto& state) { return state.stateId == stateId; });
}

// Take states A {colour red, length long}, B {colour blue, length short} and C {colour blue,
// length long}. From A, asking for colour blue skips B, whose length differs, and returns C. The
// current state is never returned, even if it already has the wanted value.
std::optional<std::string> HeroTaskGroupBase::getStatePropertyReplacement(
    std::string_view currentStateId, GroupStateProperty property, std::string_view value) const {
    const HeroTaskGroupState* current = getState(currentStateId);
    if (!current) {
        return std::nullopt;
    }
    const auto& wanted = current->stateProperties;
    for (const HeroTaskGroupState& candidate : states) {
        const auto isMatched = [&](const HeroGroupStateProperty& own) {
            const HeroGroupStateProperty* other = candidate.getProperty(own.name);
            // The property being changed is compared with the new value, the others with the
            // current state's values.
            return other && other->value == (own.name == property ? value : own.value);
        };
        // Equal sizes keep out a candidate with extra properties. The getProperty test matters
        // when the current state lacks the property: the comparison then never looks at it, and a
        // candidate without it could pass.
        if (candidate.stateId != currentStateId && candidate.getProperty(property) &&
            candidate.stateProperties.size() == wanted.size() &&
            std::all_of(wanted.begin(), wanted.end(), isMatched)) {
            return candidate.stateId;
        }
    }
    return std::nullopt;
}

void HeroTaskGroupBase::fromJSON(const JSONObject& json) {
    json.read("groupId", groupId).read("priority", priority).read("states", states);
    json.read("dependentGroups", dependentGroups);
    // Pins are appended, so reading twice into the same object would keep the earlier ones.
    for (const JSONObject& pin : json.get<std::vector<JSONObject>>("taskPins")) {
        taskPins.push_back(SerTaskEditorPin::readHeroPin(pin));
    }
}

void HeroTaskGroup::fromJSON(const JSONObject& json) {
    HeroTaskGroupBase::fromJSON(json);
    json.read("defaultSkin", defaultSkin);
}

void HeroTaskJoinedGroup::fromJSON(const JSONObject& json) {
    HeroTaskGroupBase::fromJSON(json);
    json.read("singleGroupIds", singleGroupIds).read("defaultSkins", defaultSkins);
}

void IncompatibleTaskGroup::fromJSON(const JSONObject& json) {
    json.read("groupId", groupId).read("hiddenStateId", hiddenStateId);
}

bool IncompatibleGroup::containsGroup(std::string_view groupId) const {
    return Lists::findIf(taskGroups, [&](const auto& each) { return each.groupId == groupId; });
}

void IncompatibleGroup::fromJSON(const JSONObject& json) {
    json.read("taskGroups", taskGroups);
}
