#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/weak.h"
#include "world/content/episode_tab.h"
#include "world_view/hero/hero_controller.h"

class CombinedCenteredBackground;
class EpisodeInfo;
class WorldRenderer;
struct EpisodeTaskId;
struct HeroRenderingInfo;

/// Decides which idle animations she plays.
enum class HeroControllerContext { EpisodeScene, TaskExecution };

/// Shows the episode's hero on the map: in the room on the main tab, her face in the salon and her
/// figure in the wardrobe. Positions and boxes come in her own units and go out in the camera's.
class HeroWorldViewer : public Component {
public:
    HeroWorldViewer();
    ~HeroWorldViewer() override;

    /// She stands on the bottom edge of `mainBounds`. An episode may have no hero.
    void init(WorldRenderer& renderer, HeroState initialState, const Rect& mainBounds);
    void switchToTab(EpisodeMainSceneTabType tab);
    void setPanelVisible(bool isVisible) { sceneObject().setActive(isVisible); }
    void setDepth(int depth);
    void placeHeroInContext(HeroControllerContext context);

    void makeSalonPosition();
    void makeWardrobePosition();
    /// Higher up, to leave room for the avatar's decor chooser.
    void makeAvatarDecorSalonPosition();
    void makeAvatarDecorWardrobePosition();

    /// A pin's position counts from the centre of the zone that the tab frames, and each axis
    /// stretches from the zone to the frame on its own.
    static Vec2 pinPosition(Vec2 position, const Widget& frame, const Rect& zone);
    Vec2 getSalonPinCorrectPosition(Vec2 position) const;
    Vec2 getWardrobePinCorrectPosition(Vec2 position) const;
    /// Where a box on her is now.
    Rect getZoomZoneCorrectBounds(const Rect& bounds) const;
    Rect heroBackgroundBounds() const;

    Task<void> heroFadeIn();
    Task<void> heroFadeOut();
    void heroFadeOutImmediate();

    /// Plays an effect over a box on her, and calls `onCovered` when it hides her.
    Task<void> playOverlay(Rect bounds, std::string clip, float changeStateDelay,
                           CallbackVoid onCovered);

    HeroController& heroController() const { return *heroController_; }
    const HeroRenderingInfo& renderingInfo() const;

private:
    std::vector<std::string> buildIdleAnimations() const;
    Task<void> fadeTo(float alpha, float seconds);

    Child<HeroController> heroController_{this, "hero"};
    Child<SkeletonController> heroOverlayController_{this, "heroOverlay"};
    Child<CombinedCenteredBackground> background_{this, "heroBackground"};
    Child<StateLayout> heroZonesLayout_{this, "heroZones"};
    Child<Widget> makeUpZone_{this, "makeUpZone"};
    Child<Widget> wardrobeZone_{this, "wardrobeZone"};
    Child<Widget> avatarDecorMakeUpZone_{this, "avatarDecorMakeUpZone"};
    Child<Widget> avatarDecorWardrobeZone_{this, "avatarDecorWardrobeZone"};

    Weak<WorldRenderer> parent_;
    Ref<HeroDefinition> hero_;
    Rect mainBounds_;
    HeroControllerContext heroControllerContext_ = HeroControllerContext::EpisodeScene;
};

/// Shows an episode's hero framed in a pop-up: a widget with a "hero" in it.
class HeroPopUpViewer : public Component {
public:
    /// She wears what those tasks would give her with that decor.
    void initHeroController(const EpisodeInfo& episode, HeroState state,
                            const std::vector<EpisodeTaskId>& overriddenTasks, int serverId,
                            std::vector<std::string> idleAnimations);

private:
    Child<Widget> skeletonHolder_{this};
    Child<HeroController> heroController_{this};
};
