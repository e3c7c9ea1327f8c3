/*
 * Loads, saves and copies a room as a tree of groups and sprites, and answers questions about
 * states, positions and bounds in it. Groups are read from the leaves up: each one links its
 * children and gathers the state and conditional groups below it, which its parent then takes
 * over. SerWorld finally indexes the finished tree by id. The links and indexes are plain pointers
 * into the tree, so adding or removing groups or objects later leaves them out of date.
 */
#include "world/content/ser_world.h"

#include "app/content/content_file.h"
#include "platform/base/lists.h"
#include "world/content/ser_task.h"

#include <fmt/core.h>

namespace {

JSONObject vector3ToJson(Vec3 vector) {
    return {{"x", vector.x}, {"y", vector.y}, {"z", vector.z}};
}

// The owner serves only to name the culprit in the error, so callers read the sprite name before
// they call this.
Vec3 readPosition(const JSONObject& json, std::string_view key, std::string_view owner) {
    const std::optional<JSONObject> vector = json.getObject(key);
    if (!vector) {
        throw ContentError(fmt::format("\"{}\" has no position", owner));
    }
    return {vector->getFloat("x"), vector->getFloat("y"), vector->getFloat("z")};
}

} // namespace

// A hero's pin has its own long keys and fills sprite, not spriteName. toJSON writes the room's
// form, which holds neither sprite nor groupProperty.
SerTaskEditorPin SerTaskEditorPin::readHeroPin(const JSONObject& json) {
    // The braces fill the first member, so position has to stay first in the struct.
    SerTaskEditorPin pin{ContentFile::readPoint(json, "position")};
    json.read("rotationAngle", pin.rotationAngle).read("sprite", pin.sprite);
    ContentFile::readEnum(json, "groupProperty", pin.groupProperty);
    return pin;
}

JSONObject SerTaskEditorPin::toJSON() const {
    return {
        {"p", vector3ToJson({position.x, position.y})}, {"a", rotationAngle}, {"s", spriteName}};
}

void SerTaskEditorPin::fromJSON(const JSONObject& json) {
    json.read("a", rotationAngle).read("s", spriteName);
    // A pin is flat: z is dropped.
    position = readPosition(json, "p", spriteName).xy();
}

JSONObject SerMapAnimation::toJSON() const {
    return {{"at", type}, {"fn", fileName}, {"cn", clipName}};
}

void SerMapAnimation::fromJSON(const JSONObject& json) {
    json.read("at", type).read("fn", fileName).read("cn", clipName);
}

const SerMapAnimation* SerObject::getAnimationForType(MapAnimationType type) const {
    return Lists::findIf(mapAnimations, [&](const auto& each) { return each.type == type; });
}

JSONObject SerObject::toJSON() const {
    JSONObject json;
    // Flips are written only when true, as fromJSON takes the mere presence of the key for true.
    json.setIfAny("sn", spriteName).setIfAny("fx", int{flipX}).setIfAny("fy", int{flipY});
    json.set("pos", vector3ToJson(position)).setIfAny("pf", placeInFront);
    json.set("w", width).set("h", height).set("dep", depth);
    return json.setIfAny("_ma", mapAnimations).setIfAny("i", id);
}

void SerObject::fromJSON(const JSONObject& json) {
    json.read("sn", spriteName).read("w", width).read("h", height).read("dep", depth);
    json.read("_ma", mapAnimations).read("i", id);
    position = readPosition(json, "pos", spriteName);
    flipX = json.hasKey("fx");
    flipY = json.hasKey("fy");
    placeInFront = json.hasKey("pf");
}

// For "open" this gives "$transition-open", which isTechnicalState recognises by its "$".
std::string SerGroup::createTransitionState(const std::string& stateId) {
    return "$transition-" + stateId;
}

// A group without a list of states is visible in all of them.
bool SerGroup::isVisibleIn(const std::string& state) const {
    return !visibleInStates || visibleInStates->contains(state);
}

const SerGroup* SerGroup::nearestStateGroup() const {
    return isStateGroup() ? this : parent ? parent->nearestStateGroup() : nullptr;
}

// Looks upwards, so a plain group reports the state of the state group around it; nothing if there
// is none.
std::optional<std::string> SerGroup::getCurrentState() const {
    const SerGroup* group = nearestStateGroup();
    return group ? std::optional(group->currentState) : std::nullopt;
}

// Unlike getCurrentState, this looks at the group itself and not at those above it.
const std::string& SerGroup::getCurrentTransitionStateOrCurrentState() const {
    return currentTransitionState ? *currentTransitionState : currentState;
}

std::string SerGroup::getStateIconSprite(const std::string& stateId) const {
    return stateIcons.valueOr(stateId);
}

// Depth first: the group's own objects come before those of its children. With onlyVisible, an
// object counts once it has a drawn sprite.
const SerObject* SerGroup::getFirstObject(bool onlyVisible) const {
    const SerObject* first = Lists::findIf(
        childObjects, [&](const SerObject& object) { return !onlyVisible || object.spriteObject; });
    for (size_t i = 0; !first && i < childGroups.size(); ++i) {
        first = childGroups[i]->getFirstObject(onlyVisible);
    }
    return first;
}

// An average of centres, not the middle of the bounds: groups centred at x = 2 and x = 6 give 4,
// however large each is. The group's own objects are left out as long as the groups below give a
// sum other than zero.
Vec3 SerGroup::getGroupCenter() const {
    Vec3 sum;
    float count = 0;
    const auto add = [&](Vec3 point) {
        sum = {sum.x + point.x, sum.y + point.y, sum.z + point.z};
        ++count;
    };
    for (const SerGroup* group : stateGroups) {
        // A zero centre stands for a group with nothing to measure and must not pull the average
        // towards the origin.
        if (const Vec3 center = group->getGroupCenter(); center != Vec3()) {
            add(center);
        }
    }
    if (sum == Vec3()) {
        for (const SerObject& object : childObjects) {
            add(object.position);
        }
    }
    return count == 0 ? Vec3() : Vec3{sum.x / count, sum.y / count, sum.z / count};
}

Rect SerGroup::getGroupBounds() const {
    constexpr float FAR = 0x1p31f;
    // Starts inside out, so that the first part replaces both corners. A group with nothing in it
    // returns this rectangle as it is, and adding that to the parent's bounds changes nothing.
    Rect bounds{{FAR, FAR}, {-FAR, -FAR}};
    const auto add = [&](const Rect& part) {
        bounds.min = {std::min(bounds.min.x, part.min.x), std::min(bounds.min.y, part.min.y)};
        bounds.max = {std::max(bounds.max.x, part.max.x), std::max(bounds.max.y, part.max.y)};
    };
    for (const SerGroup* group : stateGroups) {
        add(group->getGroupBounds());
    }
    for (const SerObject& object : childObjects) {
        add(Rect::around(object.position.xy(), Vec2(object.width, object.height)));
    }
    return bounds;
}

JSONObject SerGroup::toJSON() const {
    JSONArray states;
    for (const std::string& state : visibleInStates.value_or(OrderedSet<std::string>())) {
        // Each state is stored as a pair with a 0, for example ["open", 0]; fromJSON reads just
        // the first half.
        states.Add(std::pair(state, 0));
    }
    JSONObject json{{"g", childGroups}, {"o", childObjects}};
    json.setIfAny("sgi", statesGroupId).setIfAny("si", stateIcons).setIfAny("vis", states);
    return json.setIfAny("ts", transitionStates).set("pin", serTaskPin);
}

void SerGroup::fromJSON(const JSONObject& json) {
    json.read("g", childGroups).read("o", childObjects).read("sgi", statesGroupId);
    json.read("si", stateIcons).read("ts", transitionStates).read("pin", serTaskPin);
    // Without the key the optional stays empty, which makes the group unconditional.
    if (json.hasKey("vis")) {
        visibleInStates.emplace();
        for (const JSONArray& pair : json.get<std::vector<JSONArray>>("vis")) {
            visibleInStates->insert(pair[0].as<std::string>());
        }
    }
    // Must come last: it needs the children in place, with their own lists already built by their
    // fromJSON.
    rebuildReferences();
}

// Copying the group copies only references to its children, so each is replaced by a clone of its
// own. Until the references are rebuilt, the copy's pointers still lead into the source tree.
Ref<SerGroup> SerGroup::clone() const {
    const auto copy = makeRef<SerGroup>(*this);
    for (Ref<SerGroup>& child : copy->childGroups) {
        child = child->clone();
    }
    copy->rebuildReferences();
    return copy;
}

void SerGroup::rebuildReferences() {
    stateGroups.clear();
    for (const Ref<SerGroup>& child : childGroups) {
        child->parent = this;
        // A child's list goes in before the child itself, so an outer group stands after the
        // groups nested in it.
        Lists::append(stateGroups, child->stateGroups);
        if (child->isStateGroup() || child->isConditionalGroup()) {
            stateGroups.push_back(child.get());
        }
    }
    for (SerObject& object : childObjects) {
        object.parent = this;
    }
}

Ref<SerWorld> SerWorld::clone() const {
    const auto copy = makeRef<SerWorld>();
    copy->setRoot(root_->clone());
    return copy;
}

JSONObject SerWorld::toJSON() const {
    return {{"root", root_}};
}

void SerWorld::fromJSON(const JSONObject& json) {
    if (!json.getObject("root")) {
        throw ContentError("the room has no \"root\"");
    }
    setRoot(json.readKey<SerGroup>("root"));
}

// The root is not in its own list, so it can't be found by a state group id.
void SerWorld::setRoot(Ref<SerGroup> root) {
    root_ = std::move(root);
    for (SerGroup* group : root_->stateGroups) {
        // Conditional groups share the list but may have no id to be found by.
        if (group->isStateGroup()) {
            stateGroups_.set(group->statesGroupId, group);
        }
    }
    indexObjects(*root_);
}

// Children go first, so of two objects with one id the one nearer the root is kept.
void SerWorld::indexObjects(SerGroup& group) {
    for (const Ref<SerGroup>& child : group.childGroups) {
        indexObjects(*child);
    }
    for (SerObject& object : group.childObjects) {
        if (!object.id.empty()) {
            idObjects_.set(object.id, &object);
        }
    }
}
