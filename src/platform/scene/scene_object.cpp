/*
 * Keeps a tree of objects and the state derived from it: world transforms, activity and layout.
 * Transforms go stale downwards and are worked out when asked for; activity is pushed downwards at
 * once; layout changes are noted upwards and wait for layOutChanges. Code that changes the tree or
 * a field must also mark whatever depends on it. destroy queues an object with Stage, which later
 * calls tearDown.
 */
#include "platform/scene/scene_object.h"

#include "platform/scene/component.h"
#include "platform/scene/stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

REGISTER_ELEMENT(SceneObject, "node");

namespace {

std::int64_t laidOut = 0;

} // namespace

SceneObject::SceneObject() = default;

// A child may outlive its parent if something else holds a Ref to it, so its plain back pointer is
// cleared here.
SceneObject::~SceneObject() {
    for (const Ref<SceneObject>& child : children_) {
        child->parent_ = nullptr;
    }
}

std::string SceneObject::path() const {
    const std::string above = parent_ ? parent_->path() : "";
    return above.empty() || name_.empty() ? above + name_ : above + "/" + name_;
}

SceneObject& SceneObject::root() {
    return parent_ ? parent_->root() : *this;
}

bool SceneObject::contains(const SceneObject& other) const {
    return &other == this || (other.parent_ && contains(*other.parent_));
}

// Both transforms are taken before the move, while the old ancestors can still be walked. For a
// root, world space takes the place of the old parent's space.
void SceneObject::setParent(SceneObject& parent) {
    const Affine inParent = transformTo(parent);
    const Affine turn = parent_ ? parent_->transformTo(parent) : parent.worldTransform().inverse();
    onLeavingParent();
    attachTo(parent);
    setPosition(inParent.origin);
    // Nothing can make up for a parent that is scaled to nothing.
    const Vec2 stretch{turn.xAxis.length(), turn.yAxis.length()};
    if (stretch.x > 0 && stretch.y > 0) {
        const bool mirrors = turn.xAxis.x * turn.yAxis.y < turn.xAxis.y * turn.yAxis.x;
        // The angle is read from the y axis because a mirror is put on x alone: a yAxis of (-1, 0)
        // gives atan2(1, 0), or 90 degrees. An object with 30 degrees of its own then ends at 120,
        // or at 60 behind a mirror, where its own turn runs the other way.
        const float radians = std::atan2(-turn.yAxis.x, turn.yAxis.y);
        setScale(scale_ * Vec2{mirrors ? -stretch.x : stretch.x, stretch.y});
        setRotation(radians * 180 / std::numbers::pi_v<float> + (mirrors ? -rotation_ : rotation_));
    }
}

// A cycle is refused before anything changes, so a throw leaves the tree as it was.
void SceneObject::attachTo(SceneObject& parent) {
    if (contains(parent)) {
        throw std::logic_error("\"" + path() + "\" cannot become its own descendant");
    }
    if (destroyed_) {
        return;
    }
    detach();
    if (parent.destroyed_) {
        // A task that outlived its screen may still build into it; that shares the screen's fate.
        destroy();
    } else {
        parent_ = &parent;
        parent.children_.push_back(this);
    }
    invalidateTransform();
    refreshActivity();
    noteLayoutChange();
}

// Leaves the transform and activity as they were, so callers that keep using the object must
// refresh both, as attachTo and Stage::addRoot do.
void SceneObject::detach() {
    if (parent_) {
        SceneObject* from = std::exchange(parent_, nullptr);
        std::erase(from->children_, this);
        from->noteChangeBelow(LayoutReach::Room);
    } else if (std::exchange(isStageRoot_, false)) {
        Stage::removeRoot(*this);
    }
    Stage::invalidateOrder();
}

int SceneObject::siblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_ || index == siblingIndex()) {
        return;
    }
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The object is already off the list, so among three siblings the size is 2 here: index 7
    // becomes 2, the last place, and -1 becomes 0.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())),
                    this);
    Stage::invalidateOrder();
    noteLayoutChange();
}

void SceneObject::setActive(bool active) {
    if (std::exchange(active_, active) != active) {
        noteLayoutChange();
    }
    refreshActivity();
}

// An object with neither a parent nor a place on the stage counts as inactive. The walk stops
// where the result stands, as those below take nothing else from above. activeInTree_ is set
// before the children are visited because they read it.
void SceneObject::refreshActivity() {
    const bool active = active_ && !destroyed_ && (parent_ ? parent_->activeInTree_ : isStageRoot_);
    if (active == activeInTree_) {
        return;
    }
    activeInTree_ = active;
    Stage::invalidateOrder();
    // Copies, because the hooks may change either list.
    for (const Ref<SceneObject>& child : std::vector(children_)) {
        child->refreshActivity();
    }
    for (const Ref<Component>& component : std::vector(components_)) {
        component->refreshActivity();
    }
}

// doomed_ lets one call through, so an object is queued once. It stays in the tree until tearDown.
void SceneObject::destroy() {
    if (!std::exchange(doomed_, true)) {
        Stage::planDestruction(*this);
        // A table makes no more room for it.
        noteLayoutChange();
    }
}

void SceneObject::destroyChildren() {
    for (const Ref<SceneObject>& child : childHost().children_) {
        child->destroy();
    }
}

// A second call does nothing, which matters when an object and one of its ancestors are queued in
// the same batch.
void SceneObject::tearDown() {
    if (destroyed_) {
        return;
    }
    doomed_ = true;
    // Everything hears that it is disabled while the whole tree still stands.
    setActive(false);
    // The hooks may add or remove components and children, so each list is emptied from its end.
    while (!components_.empty() || !children_.empty()) {
        if (components_.empty()) {
            children_.back()->tearDown();
        } else {
            components_.back()->tearDown();
        }
    }
    // Set before onDestroyed, so that isGone already answers true there and attachTo no longer
    // moves the object. detach comes last because it drops a Ref that may be the last one.
    destroyed_ = true;
    onDestroyed();
    detach();
}

void SceneObject::setPosition(Vec2 position) {
    if (position != position_) {
        position_ = position;
        invalidateTransform();
        noteLayoutChange(LayoutReach::Place);
    }
}

void SceneObject::setScale(Vec2 scale) {
    if (scale != scale_) {
        noteLayoutChange();
    }
    scale_ = scale;
    invalidateTransform();
}

void SceneObject::setRotation(float degrees) {
    if (degrees != rotation_) {
        noteLayoutChange(LayoutReach::Place);
    }
    rotation_ = degrees;
    invalidateTransform();
}

// World alpha is cached under the same stale flag as the world transform.
void SceneObject::setAlpha(float alpha) {
    alpha_ = alpha;
    invalidateTransform();
}

// The early return relies on worldTransform refreshing all ancestors along with the object, so
// that a fresh object has no stale one above it.
void SceneObject::invalidateTransform() {
    // Below a stale object everything is stale already.
    if (std::exchange(worldIsStale_, true)) {
        return;
    }
    for (const Ref<SceneObject>& child : children_) {
        child->invalidateTransform();
    }
}

Affine SceneObject::localTransform() const {
    return Affine::from(position_, rotation_, scale_);
}

const Affine& SceneObject::worldTransform() const {
    if (std::exchange(worldIsStale_, false)) {
        worldTransform_ = parent_ ? parent_->worldTransform() * localTransform() : localTransform();
        // The parent's cached alpha is current because the line before refreshed it. Clamping
        // happens here and not in the setter: 1.5 below a parent at 0.5 gives 0.5.
        worldAlpha_ = std::clamp(alpha_, 0.0f, 1.0f) * (parent_ ? parent_->worldAlpha_ : 1);
    }
    return worldTransform_;
}

float SceneObject::worldAlpha() const {
    worldTransform();
    return worldAlpha_;
}

// Climbs to the nearest object that contains both, then inverts the way up from `space`. For
// siblings at x 10 and 30, unturned and unscaled, the origin lands at 10 - 30 = -20. Without a
// common ancestor both sides climb to their roots.
Affine SceneObject::transformTo(const SceneObject& space) const {
    // Going no higher than needed keeps the result right while an ancestor is scaled to nothing.
    Affine fromHere;
    const SceneObject* common = this;
    for (; common && !common->contains(space); common = common->parent_) {
        fromHere = common->localTransform() * fromHere;
    }
    Affine fromSpace;
    for (const SceneObject* step = &space; step != common; step = step->parent_) {
        fromSpace = step->localTransform() * fromSpace;
    }
    return fromSpace.inverse() * fromHere;
}

void SceneObject::setWorldPosition(Vec2 position) {
    setPosition(parent_ ? parent_->toLocal(position) : position);
}

Vec2 SceneObject::toWorld(Vec2 local) const {
    return worldTransform().apply(local);
}

Vec2 SceneObject::toLocal(Vec2 world) const {
    return worldTransform().inverse().apply(world);
}

// On a destroyed object the component is marked destroyed and is neither bound, listed nor
// created. Otherwise it is listed before create, so a lookup from there can find it.
void SceneObject::adopt(Component& component) {
    component.sceneObject_ = this;
    component.place_ = place_;
    if (destroyed_) {
        component.destroyed_ = true;
        return;
    }
    component.bindChildren();
    components_.push_back(&component);
    component.create();
}

void* SceneObject::match(Cast cast) {
    void* found = cast(*this);
    for (size_t i = 0; !found && i < components_.size(); ++i) {
        found = cast(*components_[i]);
    }
    return found;
}

// Goes breadth first, so the nearest match wins; the starting object itself can match only an
// empty path. For "card/title", each "card" is searched for "title" until one has it. onlyFile
// restricts the first name alone, since the inner call does not pass it on.
void* SceneObject::search(std::string_view path, Cast cast, std::string_view onlyFile) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    std::vector<SceneObject*> queue{this};
    for (size_t i = 0; i < queue.size(); ++i) {
        SceneObject& object = *queue[i];
        const bool isNamed = i > 0 && object.name_ == name;
        if (path.empty() || (isNamed && (onlyFile.empty() || object.place_.file == onlyFile))) {
            void* found = slash == std::string_view::npos
                              ? object.match(cast)
                              : object.search(path.substr(slash + 1), cast);
            if (found) {
                return found;
            }
        }
        for (const Ref<SceneObject>& child : object.children_) {
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

void SceneObject::failToFind(std::string_view path) const {
    throw LayoutError(place_, "there is no \"" + std::string(path) + "\" of the wanted kind in \"" +
                                  this->path() + "\"");
}

// Children are pushed in reverse because the stack returns the last one first, which gives tree
// order. The starting object is included even if it is switched off itself.
std::vector<SceneObject*> SceneObject::subtree(bool includeInactive) {
    std::vector<SceneObject*> objects;
    std::vector<SceneObject*> waiting{this};
    while (!waiting.empty()) {
        SceneObject* object = waiting.back();
        waiting.pop_back();
        objects.push_back(object);
        for (auto child = object->children_.rbegin(); child != object->children_.rend(); ++child) {
            if (includeInactive || (*child)->active_) {
                waiting.push_back(child->get());
            }
        }
    }
    return objects;
}

// x and y are read after pos and override it: pos (10, 20) with x 5 ends at (5, 20). active goes
// last and through setActive, so that those below hear of it with the rest applied.
void SceneObject::configure(const Attributes& attributes) {
    attributes.read("name", name_);
    attributes.read("pos", position_);
    attributes.read("x", position_.x);
    attributes.read("y", position_.y);
    attributes.read("scale", scale_);
    attributes.read("rotation", rotation_);
    attributes.read("alpha", alpha_);
    invalidateTransform();
    noteLayoutChange();
    if (const auto active = attributes.get<bool>("active")) {
        setActive(*active);
    }
}

void SceneObject::layOut() {
    ++laidOut;
    for (const Ref<SceneObject>& child : children_) {
        if (child->active_) {
            child->layOut();
            // Whatever it changed of itself and below while it was laid out stands laid out.
            child->layoutIsStale_ = child->staleLayoutBelow_ = false;
        }
    }
}

void SceneObject::layOutChanges() {
    // The mark is cleared before the walk so that one set during it is not lost. An object that is
    // stale itself skips the walk, as layOut covers what is below.
    if (!layoutIsStale_ && std::exchange(staleLayoutBelow_, false)) {
        // What is below it changed, and it itself stands as it was laid out.
        for (const Ref<SceneObject>& child : children_) {
            if (child->active_) {
                child->layOutChanges();
            }
        }
    }
    // Also when a child's layout in that walk has changed the room it takes.
    if (layoutIsStale_) {
        layOut();
        layoutIsStale_ = staleLayoutBelow_ = false;
    }
}

void SceneObject::noteLayoutChange(LayoutReach reach) {
    layoutIsStale_ = true;
    if (parent_) {
        parent_->noteChangeBelow(reach);
    }
}

// The reach changes on the way up. If a label moves inside a plain node in a table, the node
// receives Place and passes on Room, because its room follows its children, and the table becomes
// stale. An object with a room of its own passes on Within, and from there up only
// staleLayoutBelow_ is set.
void SceneObject::noteChangeBelow(LayoutReach reach) {
    // All the way up: a pass may have cleared an ancestor while it skipped an inactive child.
    for (SceneObject* above = this; above; above = above->parent_) {
        above->staleLayoutBelow_ = true;
        if (reach == LayoutReach::Room && above->layoutReadsChildren()) {
            above->layoutIsStale_ = true;
        }
        // A move within it changes the room that it takes only if that is the room of its children.
        if (reach != LayoutReach::Within) {
            reach = above->roomFollowsChildren() ? LayoutReach::Room : LayoutReach::Within;
        }
    }
}

std::int64_t SceneObject::laidOutCount() {
    return laidOut;
}
