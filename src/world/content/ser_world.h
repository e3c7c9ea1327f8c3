#pragma once

#include "platform/base/named_enum.h"
#include "platform/base/object.h"
#include "platform/base/ordered.h"
#include "world/content/isometric.h"
#include "world/content/ser_task_editor_pin.h"

class SceneObject;
class SerGroup;
class SpriteWidget;

NAMED_ENUM(MapAnimationType, None, AppearAnimation);

/// A skeleton's clip that belongs to a room object.
struct SerMapAnimation {
    MapAnimationType type = MapAnimationType::None;
    std::string fileName;
    std::string clipName;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// One sprite of a room.
class SerObject {
public:
    Vec3 screenPosition() const { return Isometric::IsoToScreen(position); }
    const SerMapAnimation* getAnimationForType(MapAnimationType type) const;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// For the camera to find it by; may be empty.
    std::string id;
    std::string spriteName;
    /// Of its centre, in room units.
    Vec3 position;
    int width = 0;
    int height = 0;
    int depth = 0;
    bool flipX = false;
    bool flipY = false;
    /// In front of the hero.
    bool placeInFront = false;
    std::vector<SerMapAnimation> mapAnimations;

    SerGroup* parent = nullptr;
    /// Empty until it is drawn.
    Ref<SpriteWidget> spriteObject;
};

/// A branch of a room. A state group is one that map tasks name and set to a state; a conditional
/// group is seen only while its parent is in one of certain states.
class SerGroup : public Object {
public:
    static constexpr char DEFAULT_STATE[] = "default";

    /// The timed look on the way to a state: "$transition-" and its id.
    static std::string createTransitionState(const std::string& stateId);
    static bool isTechnicalState(std::string_view stateId) { return stateId.starts_with('$'); }

    bool isStateGroup() const { return !statesGroupId.empty(); }
    bool isConditionalGroup() const { return visibleInStates.has_value(); }
    bool isVisibleIn(const std::string& state) const;
    /// This group or the first above it that is a state group; null if there is none.
    const SerGroup* nearestStateGroup() const;
    std::optional<std::string> getCurrentState() const;
    const std::string& getCurrentTransitionStateOrCurrentState() const;
    /// The name of a room sprite; empty for none.
    std::string getStateIconSprite(const std::string& stateId) const;
    const SerObject* getFirstObject(bool onlyVisible) const;
    /// In room units, over all its states.
    Vec3 getGroupCenter() const;
    Rect getGroupBounds() const;

    Ref<SerGroup> clone() const;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::string statesGroupId;
    std::optional<OrderedSet<std::string>> visibleInStates;
    OrderedMap<std::string, std::string> stateIcons;
    /// Transition state to its seconds.
    OrderedMap<std::string, float> transitionStates;
    std::optional<SerTaskEditorPin> serTaskPin;
    std::vector<Ref<SerGroup>> childGroups;
    std::vector<SerObject> childObjects;

    SerGroup* parent = nullptr;
    /// The state groups and conditional groups below it, each after its own.
    std::vector<SerGroup*> stateGroups;

    // What a drawn copy shows.
    std::string currentState = DEFAULT_STATE;
    std::optional<std::string> currentTransitionState;
    bool isHighlighted = false;
    /// Empty until it is drawn.
    Ref<SceneObject> groupTransform;

private:
    void rebuildReferences();
};

/// An episode's room. The loaded one is only read; the renderer draws and changes a `clone`.
class SerWorld : public Object {
public:
    /// Of two with one id, the later. Null when there is none.
    SerGroup* getStateGroup(const std::string& groupId) const {
        return stateGroups_.valueOr(groupId);
    }
    SerObject* getObject(const std::string& id) const { return idObjects_.valueOr(id); }
    const OrderedMap<std::string, SerGroup*>& stateGroups() const { return stateGroups_; }
    SerGroup& root() const { return *root_; }

    Ref<SerWorld> clone() const;

    JSONObject toJSON() const;
    /// Throws a `ContentError` for a room without a root, or an object or pin without a position.
    void fromJSON(const JSONObject& json);

private:
    void setRoot(Ref<SerGroup> root);
    void indexObjects(SerGroup& group);

    Ref<SerGroup> root_;
    OrderedMap<std::string, SerGroup*> stateGroups_;
    OrderedMap<std::string, SerObject*> idObjects_;
};
