/*
 * Holds an episode's settings as read from JSON, builds the names of its files and pictures, and
 * keeps its loaded content. The content is made on first demand, by a blocking or an async route
 * that fill the same field, and stays until it is reset. After a reset the next request reads the
 * files again.
 */
#include "world/content/episode_package.h"

#include "app/content/content_file.h"
#include "platform/base/lists.h"
#include "world/content/episode_info.h"

#include <fmt/core.h>

void EpisodeTheme::fromJSON(const JSONObject& json) {
    titleOutlineColor = Color::parse(json.getString("titleOutlineColor", ""));
    json.read("rowBackground", rowBackground)
        .read("playButton", playButton)
        .read("progressBarSeparator", progressBarSeparator)
        .read("progressBarBackground", progressBarBackground)
        .read("progressBarFront", progressBarFront)
        .read("progressBarRunner", progressBarRunner)
        .read("showRewardsOnProgressBar", showRewardsOnProgressBar)
        .read("milestoneRewardsIcons", milestoneRewardsIcons)
        .read("revealRewardIcon", revealRewardIcon);
}

// A hero who is not hidden passes at once, and the requirement is not even asked.
bool RevealHeroRequirement::checkRequirement(const WorldTaskController& controller,
                                             const EpisodeInfo& episode) const {
    return !hideHero || revealRequirement.isRequirementFulfilled(controller, episode);
}

void RevealHeroRequirement::fromJSON(const JSONObject& json) {
    json.read("hideHero", hideHero);
    // Read from the same object as "hideHero", not from a nested one, so the keys of both stand
    // side by side.
    revealRequirement.fromJSON(json);
}

// Each flag counts for its own tab only; `Main` and `Room` give false whatever the flags say.
bool EpisodeTabsSet::showsBackground(EpisodeMainSceneTabType tab) const {
    return (tab == EpisodeMainSceneTabType::Salon && showSalonBackground) ||
           (tab == EpisodeMainSceneTabType::Wardrobe && showWardrobeBackground);
}

void EpisodeTabsSet::fromJSON(const JSONObject& json) {
    tabs = ContentFile::readEnums<EpisodeMainSceneTabType>(json, "tabs");
    ContentFile::readEnum(json, "softCurrencyInEpisode", softCurrencyInEpisode);
    json.read("showSalonBackground", showSalonBackground)
        .read("salonBackground", salonBackground)
        .read("showWardrobeBackground", showWardrobeBackground)
        .read("wardrobeBackground", wardrobeBackground)
        .read("withAdditionalWidget", withAdditionalWidget)
        .read("revealRequirement", revealRequirement);
}

void EpisodeRenderingInfo::fromJSON(const JSONObject& json) {
    roomSafeArea = ContentFile::readBox(json, "roomSafeArea");
    roomBorder = ContentFile::readBox(json, "roomBorder");
    roomHeroZone = ContentFile::readBox(json, "roomHeroZone");
    json.read("maxDepth", maxDepth).read("surroundings", surroundings);
}

EpisodePackage::EpisodePackage(std::string id) : id(std::move(id)) {}
EpisodePackage::~EpisodePackage() = default;

std::string EpisodePackage::file(std::string_view name) const {
    return fmt::format("story/{}/{}", id, name);
}

// The icon "lamp" of "episode-1" becomes "story/episode-1/tasks/lamp".
std::string EpisodePackage::taskSprite(std::string_view icon) const {
    return fmt::format("story/{}/tasks/{}", id, icon);
}

// Blocks while the files are read on the first call. If a faulty file throws, the field stays
// empty and the next call tries again.
Ref<EpisodeInfo> EpisodePackage::getOrLoadEpisodeInfo() {
    if (!episodeInfo_) {
        episodeInfo_ = EpisodeInfo::create(*this);
    }
    return episodeInfo_;
}

Task<Ref<EpisodeInfo>> EpisodePackage::loadEpisodeInfo() {
    if (!episodeInfo_) {
        // Passing `this` makes a `Ref`, by which `createAsync` keeps the package alive while it
        // reads.
        episodeInfo_ = co_await EpisodeInfo::createAsync(this);
    }
    co_return episodeInfo_;
}

// Gives up only the package's own hold: whoever still has a `Ref` keeps the old info, which is
// then a different object from the one loaded next.
void EpisodePackage::resetEpisodeInfo() {
    episodeInfo_ = nullptr;
}

// Null for an unknown id, and also for an id that belongs only to another line.
Ref<EpisodePackage> AllEpisodesPackage::getEpisode(std::string_view id) const {
    const auto* found =
        Lists::findIf(mainEpisodes, [&](const auto& each) { return each->id == id; });
    return found ? *found : nullptr;
}
