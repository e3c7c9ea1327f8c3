#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/task.h"
#include "world/content/ser_world.h"
#include "world_view/room/transition_config.h"

class EpisodeRoomSprites;
class Sprite;
class UTweenManager;

/// A room on the screen: it draws a copy of an episode's room, and changes its groups' states.
/// What a state does not show is not drawn until one does.
class RoomScenery : public Object {
public:
    /// Without sprites, the objects are drawn empty.
    RoomScenery(const SerWorld& room, Ref<EpisodeRoomSprites> sprites, SceneObject& root,
                SceneObject& foregroundRoot, UTweenManager& tween);
    ~RoomScenery() override;

    SerWorld& world() const { return *world_; }
    /// Empty for no name, or without sprites.
    Ref<Sprite> getSprite(std::string_view name) const;

    /// Before it is drawn: sets the groups that are named, by their ids.
    void applyWorldState(const OrderedMap<std::string, std::string>& states);
    /// Draws the group unless its parent's state rules it out, or shows it again if it was drawn.
    void drawGroup(SerGroup& group, TransitionConfig config = {});
    /// Draws the whole room, within the time that loading may take of a frame.
    Task<void> drawInSteps(CallbackPercents percents);
    void destroy();

    /// Does nothing if the group is in that state.
    void transitToState(SerGroup& group, const std::string& state, TransitionConfig config);
    /// Plays the change, and leaves the group's `currentState` alone.
    void performTransition(SerGroup& group, const std::string& state, TransitionConfig config);
    /// Starts or stops the pulse of what that state shows.
    void updateHighlight(SerGroup& group, const std::string& state, bool isHighlighted);

private:
    // Drawing.
    Task<void> drawGroupInSteps(Ref<SerGroup> group, CallbackPercents percents);
    /// Tells whether there is something new to draw.
    bool prepareNode(SerGroup& group, TransitionConfig config);
    void finishGroup(SerGroup& group, TransitionConfig config);
    void drawObject(SerObject& object);

    // Transitions.
    void performSimpleTransition(SerGroup& group, const std::string& state,
                                 TransitionConfig config);
    void finishTransitionState(SerGroup& group, const std::string& state);
    void ensureVisible(SerGroup& group, TransitionConfig config);
    void hideGroup(SerGroup& group, TransitionConfig config);
    void setHighlight(SerGroup& group, bool isHighlighted);
    void stopAnimations(SerObject& object, bool makeNormal);
    void showAnimation(SerObject& object, TransitionConfig config);
    void hideAnimation(SerObject& object, TransitionConfig config);

    Ref<SerWorld> world_;
    Ref<EpisodeRoomSprites> sprites_;
    Ref<SceneObject> root_;
    Ref<SceneObject> foregroundRoot_;
    Ref<UTweenManager> tween_;
    int groupCount_ = 0;
    int objectCount_ = 0;
};
