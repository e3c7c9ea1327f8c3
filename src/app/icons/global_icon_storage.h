#pragma once

#include "platform/base/task.h"
#include "platform/scene/layouts.h"

#include <string>
#include <string_view>
#include <vector>

class JSONObject;
class Sprite;

/// Ids with the names that they stand for, as a JSON object lists them.
class NameTable {
public:
    void fromJSON(const JSONObject& json);

protected:
    const std::string* find(std::string_view id) const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

/// Pictures by id.
class IconStorage : public NameTable {
public:
    /// Empty for the empty id, and with a warning for one that is not stored.
    Ref<Sprite> getIcon(std::string_view id) const;
};

/// Layout templates by name.
class TemplateStorage : public NameTable {
public:
    /// No template, and an error, for a name that is not stored.
    LayoutTemplate getExtensionTemplateObject(std::string_view name) const;
};

/// The pictures and texts of a timed episode's welcome and buy-out pop-ups. Pictures are sprite
/// names, descriptions translation keys.
struct TravelEventWelcomePopUpTheme {
    void fromJSON(const JSONObject& json);

    std::string startBackground;
    std::string finishBackground;
    std::string buyMoreTimeBackground;
    std::string waitingModeBackground;
    std::string startEventDescription;
    std::string finishEventDescription;
    /// When the episode was not finished in time.
    std::string alternativeFinishEventDescription;
    std::string buyMoreTimeDescription;
    std::string waitingModeDescription;
    std::string infoButtonIcon;
};

/// The pictures of a promoted game, as sprite names.
struct CrossPromoGameAssets {
    void fromJSON(const JSONObject& json);

    std::string popupBackground;
    std::string crossPromoItemBackground;
};

/// The pictures and templates that code chooses by id: content/global_icon_storage.json.
struct GlobalIconStorage {
    /// Reads the file on first use, unless `load` has.
    static const GlobalIconStorage& Instance();
    static Task<void> load();

    /// The first one for an id out of range.
    Ref<Sprite> getDefaultAvatar(int id) const;
    void fromJSON(const JSONObject& json);

    std::vector<std::string> avatars;
    IconStorage customAvatars;
    IconStorage coinsStorage;
    IconStorage livesStorage;
    IconStorage achievementsStorage;
    IconStorage boosterIcons;
    IconStorage energyIcons;
    IconStorage crystalIcons;
    IconStorage weekendTournamentIcons;
    IconStorage freeLootStorage;
    IconStorage dailyDealsIcons;
    IconStorage milestoneIcons;
    IconStorage avatarDecorItems;
    /// By the name of a consumable type.
    IconStorage consumableSprites;
    /// By the amount of extra energy.
    IconStorage maxEnergySprites;

    TemplateStorage mergeEventButtons;
    TemplateStorage eventButtons;
    TemplateStorage saleButtons;
    TemplateStorage salePins;
    TemplateStorage battlePassButtons;
    TemplateStorage overlayTemplates;
    /// By the name of a `PrizePieceType`.
    TemplateStorage flyingPieces;

    /// By game id; no pictures for an id without them.
    const CrossPromoGameAssets& crossPromoGameAssets(std::string_view gameId) const;
    std::vector<std::pair<std::string, CrossPromoGameAssets>> crossPromoAssets;
    /// By event id; an empty theme for an id without one.
    const TravelEventWelcomePopUpTheme& travelEventTheme(std::string_view eventId) const;
    std::vector<std::pair<std::string, TravelEventWelcomePopUpTheme>> travelEventThemes;
};
