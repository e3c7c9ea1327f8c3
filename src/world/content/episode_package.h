#pragma once

#include "platform/base/geometry.h"
#include "platform/base/task.h"
#include "world/content/episode_tab.h"
#include "world/hero/idle_animation_requirement.h"

class EpisodeInfo;
class HeroDefinition;
class JSONObject;
class WorldTaskController;
enum class CurrencyType;

/// An episode's look in the task pop-up and on the map. An empty picture keeps the screen's own.
struct EpisodeTheme {
    std::string rowBackground;
    std::optional<Color> titleOutlineColor;
    std::string playButton;
    std::string progressBarSeparator;
    std::string progressBarBackground;
    std::string progressBarFront;
    std::string progressBarRunner;
    bool showRewardsOnProgressBar = false;
    std::vector<std::string> milestoneRewardsIcons;
    std::string revealRewardIcon;

    void fromJSON(const JSONObject& json);
};

/// When a hero who starts hidden is revealed.
struct RevealHeroRequirement {
    bool hideHero = false;
    IdleAnimationRequirement revealRequirement;

    bool checkRequirement(const WorldTaskController& controller, const EpisodeInfo& episode) const;

    void fromJSON(const JSONObject& json);
};

/// The tabs that the map offers for an episode, and what they show.
struct EpisodeTabsSet {
    std::vector<EpisodeMainSceneTabType> tabs;
    bool showSalonBackground = false;
    std::string salonBackground;
    bool showWardrobeBackground = false;
    std::string wardrobeBackground;
    CurrencyType softCurrencyInEpisode{};
    bool withAdditionalWidget = false;
    RevealHeroRequirement revealRequirement;

    /// Whether the tab shows the hero on a picture of its own in place of the room.
    bool showsBackground(EpisodeMainSceneTabType tab) const;

    void fromJSON(const JSONObject& json);
};

/// The room's geometry, in room units.
struct EpisodeRenderingInfo {
    /// Always on screen.
    Rect roomSafeArea;
    /// All that is painted.
    Rect roomBorder;
    Rect roomHeroZone;
    int maxDepth = 0;
    /// What a window wider than the room shows around it: the street outside its walls. Empty for
    /// a blurred room.
    std::string surroundings;

    void fromJSON(const JSONObject& json);
};

/// One episode's folder under content/story: its pictures and settings, and the way to the rest.
class EpisodePackage : public Object {
public:
    explicit EpisodePackage(std::string id);
    ~EpisodePackage() override;

    /// The name of one of its files: "story/episode-1/tasks.json".
    std::string file(std::string_view name) const;
    /// The bundle that holds its art.
    std::string episodeBundleReference() const { return "story/" + id; }
    /// The art name of one of the icons that its tasks name.
    std::string taskSprite(std::string_view icon) const;

    /// Empty until loaded.
    const Ref<EpisodeInfo>& episodeInfo() const { return episodeInfo_; }
    Ref<EpisodeInfo> getOrLoadEpisodeInfo();
    Task<Ref<EpisodeInfo>> loadEpisodeInfo();
    void resetEpisodeInfo();

    const std::string id;
    /// The episode's number as players see it.
    int orderId = 0;
    std::string heroIcon;
    std::string heroImage;
    std::string episodeRowBackground;
    std::string introSprite;
    EpisodeTheme theme;
    Ref<HeroDefinition> mainHero;
    EpisodeTabsSet mainSceneTabsSet;
    EpisodeRenderingInfo renderingInfo;
    /// The id of an earlier episode from whose hero's look this one starts; empty for none.
    std::string baseHeroEpisode;

private:
    Ref<EpisodeInfo> episodeInfo_;
};

/// The episodes of the four lines, in order.
struct AllEpisodesPackage {
    std::vector<Ref<EpisodePackage>> mainEpisodes;
    std::vector<Ref<EpisodePackage>> ravavizoVidoEpisodes;
    std::vector<Ref<EpisodePackage>> zodidavidIvedaEpisodes;
    /// May be empty.
    Ref<EpisodePackage> avatarEpisode;
    /// The last row of the episode list. It belongs to no line, and may be empty.
    Ref<EpisodePackage> comingSoonEpisode;

    /// Searches the main line only.
    Ref<EpisodePackage> getEpisode(std::string_view id) const;
};
