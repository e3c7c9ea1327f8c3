#pragma once

#include "platform/base/cancellation.h"
#include "platform/ui/skeleton_widget.h"
#include "platform/ui/widgets.h"
#include "world/hero/hero_state.h"

class HeroDefinition;
enum class HeroTransitionAnimation;

/// Plays single clips on the `<skeleton>` on or below its object. A skeleton or a clip that is
/// missing is a warning.
class SkeletonController : public Component {
public:
    void initSkeletonData(const std::string& skeletonName);
    /// Back to the setup pose, in which an effect shows nothing.
    void resetSkeletonState();
    /// True when the clip played to its end.
    virtual Task<bool> playSingleAnimation(std::string clip, CancellationToken token = {});

    SkeletonWidget& skeletonWidget() const { return *skeletonWidget_; }

protected:
    Task<bool> playAnimationInternal(std::string clip);

private:
    Child<SkeletonWidget> skeletonWidget_{this};
};

/// Dresses a hero's skeleton by her state, and keeps her idling between gestures.
class HeroController : public SkeletonController {
public:
    HeroController();
    ~HeroController() override;

    /// The skins that the state puts on her, from the bottom one up.
    static std::vector<std::string> composeSkins(const HeroDefinition& hero,
                                                 const HeroState& state);

    void init(Ref<HeroDefinition> heroDefinition, HeroState initialState,
              std::vector<std::string> idleAnimations);
    const Ref<HeroDefinition>& heroDefinition() const { return heroDefinition_; }
    const HeroState& heroState() const { return heroState_; }

    /// Moves and scales its object so that a box on her fills a rectangle of the parent's space.
    /// The skeleton must be a child without a size.
    void frame(const Rect& zone, const Rect& place);

    /// Without `playImmediate` the clip that is playing ends first.
    void setIdleAnimations(std::vector<std::string> clips, bool playImmediate);
    void stopIdleAnimations() { ++playback_; }
    /// Idling goes on afterwards, unless the token was cancelled or another clip has begun.
    Task<bool> playSingleAnimation(std::string clip, CancellationToken token = {}) override;
    /// False at once for a gesture that she does not have.
    Task<bool> playSingleAnimation(HeroTransitionAnimation gesture, CancellationToken token = {});

    /// A state that the group lacks, or none, takes the group back to its default skin.
    Task<void> applyState(std::string groupId, std::string stateId, bool playTransitionAnimation);

private:
    Task<void> playIdleAnimationsAsync();
    void refreshSkin();

    Ref<HeroDefinition> heroDefinition_;
    HeroState heroState_;
    std::vector<std::string> heroIdleAnimations_;
    /// Counts the idle loops and one-off clips begun; only the latest may start another clip.
    int playback_ = 0;
    /// The playback that is an idle loop without clips to pick from, if the latest is one.
    int dormantLoop_ = 0;
};
