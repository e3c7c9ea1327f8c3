#pragma once

#include "world/content/ser_task.h"
#include "world/content/ser_task_editor_pin.h"

struct HeroGroupStateProperty {
    GroupStateProperty name = GroupStateProperty::Default;
    std::string value;

    void fromJSON(const JSONObject& json);
};

/// One decor variant of a hero's group.
struct HeroTaskGroupState {
    std::string stateId;
    /// An art name.
    std::string stateIcon;
    /// The gesture with which she shows it off.
    HeroTransitionAnimation transitionAnimation{};
    std::vector<HeroGroupStateProperty> stateProperties;
    /// Of a single group's state.
    std::string skin;
    /// Of a joined group's state: one for each of its `singleGroupIds`.
    std::vector<std::string> skins;

    const HeroGroupStateProperty* getProperty(GroupStateProperty name) const;

    void fromJSON(const JSONObject& json);
};

/// The groups that follow a property of another, as eyebrows follow the colour of the hair.
struct StateDependentGroup {
    std::vector<std::string> groupIds;
    GroupStateProperty property = GroupStateProperty::Default;

    void fromJSON(const JSONObject& json);
};

/// Something about a hero that a map task can change.
struct HeroTaskGroupBase {
    std::string groupId;
    /// Decides between two groups that dress the same single group.
    int priority = 0;
    std::vector<SerTaskEditorPin> taskPins;
    std::vector<HeroTaskGroupState> states;
    std::optional<StateDependentGroup> dependentGroups;

    const HeroTaskGroupState* getState(std::string_view stateId) const;
    /// The state that is like the current one except that `property` has that value.
    std::optional<std::string> getStatePropertyReplacement(std::string_view currentStateId,
                                                           GroupStateProperty property,
                                                           std::string_view value) const;

    void fromJSON(const JSONObject& json);
};

/// A group that wears one skin, such as the hair.
struct HeroTaskGroup : HeroTaskGroupBase {
    std::string defaultSkin;

    void fromJSON(const JSONObject& json);
};

/// A group that sets several single groups at once, such as an outfit.
struct HeroTaskJoinedGroup : HeroTaskGroupBase {
    std::vector<std::string> singleGroupIds;
    std::vector<std::string> defaultSkins;

    void fromJSON(const JSONObject& json);
};

struct IncompatibleTaskGroup {
    std::string groupId;
    std::string hiddenStateId;

    void fromJSON(const JSONObject& json);
};

/// Groups of which only one can be worn at a time.
struct IncompatibleGroup {
    std::vector<IncompatibleTaskGroup> taskGroups;

    bool containsGroup(std::string_view groupId) const;

    void fromJSON(const JSONObject& json);
};
