#pragma once

#include "world/content/episode_tab.h"
#include "world/hero/hero_task_group.h"
#include "world/hero/idle_animation_requirement.h"

/// A main hero looks as the player's progress has left her; a secondary one always the same.
NAMED_ENUM(EpisodeHeroType, MainHero, SecondaryHero);
NAMED_ENUM(HeroLookDirection, Left, Right);
/// The variant of the map's layout that frames the hero on the salon and wardrobe tabs.
NAMED_ENUM(HeroZonesLayout, Default, Episode1, Episode6 = 6, Episode2 = 2, Avatar, Zovorozev1,
           Epkisode12);

/// The clips of a gesture, one of which is picked each time.
struct HeroTransition {
    HeroTransitionAnimation transition{};
    std::vector<std::string> animation;

    void fromJSON(const JSONObject& json);
};

struct HeroIdleAnimation {
    std::string idleAnimation;
    std::vector<IdleAnimationRequirement> requirements;
    /// Where it plays; only for the idle animations of the map's tabs.
    std::vector<EpisodeMainSceneTabType> episodeTabs;

    /// Without a controller, only an animation that requires nothing is.
    bool isIdleAnimationActive(const WorldTaskController* controller,
                               const EpisodeInfo* episode) const;

    void fromJSON(const JSONObject& json);
};

/// A further pin on the hero, for a sale.
struct SerCustomEpisodePin {
    std::string pinId;
    SerTaskEditorPin serPin;

    void fromJSON(const JSONObject& json);
};

struct HeroSkinOverlayZone {
    std::string taskGroupId;
    Rect bounds;

    void fromJSON(const JSONObject& json);
};

struct HeroZoomZone {
    std::string zoneId;
    Rect bounds;

    void fromJSON(const JSONObject& json);
};

/// The boxes by which screens frame a hero, in the units of `heroSize`, from her feet.
struct HeroRenderingInfo {
    Vec2 heroSize;
    Rect makeupZone;
    Rect heroZone;
    Rect dialogZone;
    Rect boardTaskZone;
    std::vector<HeroSkinOverlayZone> skinOverlayZones;
    std::vector<HeroZoomZone> zoomZones;

    const HeroZoomZone* getZoomZone(std::string_view zoneId) const;
    const HeroSkinOverlayZone* getSkinOverlayZone(std::string_view groupId) const;

    void fromJSON(const JSONObject& json);
};

/// An animated character and all the looks that she can have. A lookup gives the first match, a
/// single group before a joined one, and null or nothing when there is none.
class HeroDefinition : public Object {
public:
    const HeroTaskGroup* getGroupById(std::string_view groupId) const;
    const HeroTaskJoinedGroup* getJoinedGroupById(std::string_view groupId) const;
    const HeroTaskGroupBase* getAnyGroupById(std::string_view groupId) const;
    /// A pin without a picture counts as none.
    const SerTaskEditorPin* getGroupTaskPin(std::string_view groupId,
                                            GroupStateProperty property) const;
    const SerTaskEditorPin* getCustomPin(std::string_view pinId) const;
    const IncompatibleGroup* getIncompatibleGroup(std::string_view groupId) const;
    const StateDependentGroup* getStateDependentGroup(std::string_view groupId) const;
    const HeroTaskGroupState* getState(std::string_view groupId, std::string_view stateId) const;
    std::optional<std::string> getStatePropertyValue(std::string_view groupId,
                                                     std::string_view stateId,
                                                     GroupStateProperty property) const;
    std::optional<std::string> getDependentGroupReplacementState(std::string_view groupId,
                                                                 std::string_view currentStateId,
                                                                 GroupStateProperty property,
                                                                 std::string_view value) const;
    bool hasTaskGroupProperty(std::string_view groupId, GroupStateProperty property) const;
    const HeroTransition* getTransitionAnimation(HeroTransitionAnimation gesture) const;
    std::vector<HeroIdleAnimation> getAnimationsByTab(EpisodeMainSceneTabType tab) const;

    void fromJSON(const JSONObject& json);

    /// The name of her file under story/heroes.
    std::string id;
    /// The skeleton's name.
    std::string heroAnimation;
    EpisodeHeroType episodeHeroType = EpisodeHeroType::MainHero;
    /// The id of the episode that she belongs to.
    std::string episodePackage;
    HeroLookDirection lookDirection = HeroLookDirection::Left;
    HeroZonesLayout heroZonesLayout = HeroZonesLayout::Default;

    std::vector<HeroIdleAnimation> idleAnimations;
    std::vector<HeroIdleAnimation> taskExecutionIdleAnimation;
    std::string dialogIdleAnimation;
    std::string decorSaleAnimation;
    std::string boardTaskIdleAnimation;
    std::string boardTaskReadyIdleAnimation;
    std::vector<std::string> boardTaskShowAnimations;
    std::vector<HeroTransition> transitions;

    std::vector<HeroTaskGroup> groups;
    std::vector<HeroTaskJoinedGroup> joinedGroups;
    std::vector<IncompatibleGroup> incompatibleGroups;
    /// The single groups, from the bottom skin to the top one.
    std::vector<std::string> groupDrawOrder;
    HeroRenderingInfo renderingInfo;
    std::vector<SerCustomEpisodePin> customPins;
};

namespace HeroDefinitionExtensions {
/// The clips of those animations that may play now. One listed twice is picked twice as often.
std::vector<std::string>
selectActiveIdleAnimations(const std::vector<HeroIdleAnimation>& animations,
                           const WorldTaskController* controller, const EpisodeInfo* episode);
} // namespace HeroDefinitionExtensions
