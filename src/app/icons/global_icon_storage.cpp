/*
 * Loads the tables that turn ids into sprite names, layout templates and event themes, and answers
 * lookups in them. `load`, or else the first `Instance`, fills one process-wide storage from the
 * JSON resource, and its `fromJSON` hands each member its own part of the file. Icon and template
 * tables share the list and the search of `NameTable`, while themes and cross-promotion pictures
 * are searched as plain lists of pairs. In these lookups an id that is not found gives an empty
 * result and not an exception.
 */
#include "app/icons/global_icon_storage.h"

#include "core/json/json.h"
#include "core/storage/json_resource.h"
#include "core/util/process_wide.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/render/sprite.h"

namespace {

constexpr const char* RESOURCE = "global_icon_storage";

using LoadedStorage = std::optional<GlobalIconStorage>;

} // namespace

void NameTable::fromJSON(const JSONObject& json) {
    // Emptied first, so that reading a second time replaces the old pairs instead of adding to
    // them.
    entries_.clear();
    for (const std::string& id : json.Keys()) {
        entries_.emplace_back(id, json.getString(id, ""));
    }
}

// Walks the list from the front. The result points into `entries_`, so it holds only until the
// next `fromJSON`. Null means that the id is not stored; an id stored with an empty name still
// gives a pointer.
const std::string* NameTable::find(std::string_view id) const {
    const auto* entry = Lists::findIf(entries_, [&](const auto& each) { return each.first == id; });
    return entry ? &entry->second : nullptr;
}

Ref<Sprite> IconStorage::getIcon(std::string_view id) const {
    if (const std::string* name = find(id)) {
        return Sprite::get(*name);
    }
    // The table is asked first, so only an id without an entry gets here, and the empty one stays
    // out of the log.
    if (!id.empty()) {
        Log::warning("Texture missing {}", id);
    }
    return {};
}

LayoutTemplate TemplateStorage::getExtensionTemplateObject(std::string_view name) const {
    if (const std::string* layout = find(name)) {
        return LayoutTemplate(*layout);
    }
    // Unlike in `getIcon`, the empty name is logged too.
    Log::error("Missing feature template {}", name);
    return {};
}

const GlobalIconStorage& GlobalIconStorage::Instance() {
    LoadedStorage& storage = processWide<LoadedStorage>();
    // Without a finished `load` the file is read on the spot, and the caller waits for it.
    if (!storage) {
        storage = JsonResource::readResourceFromFile<GlobalIconStorage>(RESOURCE);
    }
    return *storage;
}

Task<void> GlobalIconStorage::load() {
    LoadedStorage loaded =
        co_await JsonResource::readResourceFromFileAsync<GlobalIconStorage>(RESOURCE);
    // Checked before the shared storage is touched: a failed read throws and leaves in place what
    // was loaded before.
    if (!loaded) {
        throw std::runtime_error("GlobalIconStorage");
    }
    // The old lists go away here, so a reference into them, such as a theme, must not be kept
    // across a load.
    processWide<LoadedStorage>() = std::move(loaded);
}

Ref<Sprite> GlobalIconStorage::getDefaultAvatar(int id) const {
    // With 5 avatars, ids 0 to 4 pick their own, while -1 and 5 both fall back to 0. An empty list
    // has no 0 either, and `at` then throws.
    return Sprite::get(avatars.at(id >= 0 && id < Lists::count(avatars) ? id : 0));
}

void GlobalIconStorage::fromJSON(const JSONObject& json) {
    json.read("avatars", avatars)
        .read("customAvatars", customAvatars)
        .read("coinsStorage", coinsStorage)
        .read("livesStorage", livesStorage)
        .read("achievementsStorage", achievementsStorage)
        .read("boosterIcons", boosterIcons)
        .read("energyIcons", energyIcons)
        .read("crystalIcons", crystalIcons)
        .read("weekendTournamentIcons", weekendTournamentIcons)
        .read("freeLootStorage", freeLootStorage)
        .read("dailyDealsIcons", dailyDealsIcons)
        .read("milestoneIcons", milestoneIcons)
        .read("avatarDecorItems", avatarDecorItems)
        .read("consumableSprites", consumableSprites)
        .read("maxEnergySprites", maxEnergySprites)
        .read("mergeEventButtons", mergeEventButtons)
        .read("eventButtons", eventButtons)
        .read("saleButtons", saleButtons)
        .read("salePins", salePins)
        .read("battlePassButtons", battlePassButtons)
        .read("overlayTemplates", overlayTemplates)
        .read("flyingPieces", flyingPieces);
    // Appended without clearing, unlike in `NameTable::fromJSON`, so the object that is read into
    // should be a new one. The same goes for the promoted games below.
    for (const auto& [eventId, theme] : json.get<JSONObject>("travelEventThemes")) {
        travelEventThemes.emplace_back(
            eventId, JSONObject::read<TravelEventWelcomePopUpTheme>(theme.as<JSONObject>()));
    }
    for (const auto& [gameId, assets] : json.get<JSONObject>("crossPromoAssets")) {
        crossPromoAssets.emplace_back(
            gameId, JSONObject::read<CrossPromoGameAssets>(assets.as<JSONObject>()));
    }
}

const CrossPromoGameAssets& GlobalIconStorage::crossPromoGameAssets(std::string_view gameId) const {
    // Static, since a reference to it is returned and must stay valid after the call.
    static const CrossPromoGameAssets none;
    const auto* found = Lists::findIf(
        crossPromoAssets, [gameId](const auto& entry) { return entry.first == gameId; });
    return found ? found->second : none;
}

void CrossPromoGameAssets::fromJSON(const JSONObject& json) {
    json.read("popupBackground", popupBackground)
        .read("crossPromoItemBackground", crossPromoItemBackground);
}

const TravelEventWelcomePopUpTheme&
GlobalIconStorage::travelEventTheme(std::string_view eventId) const {
    static const TravelEventWelcomePopUpTheme none;
    const auto* found = Lists::findIf(
        travelEventThemes, [eventId](const auto& entry) { return entry.first == eventId; });
    // Nothing is logged for an unknown event; the caller sees only empty strings.
    return found ? found->second : none;
}

void TravelEventWelcomePopUpTheme::fromJSON(const JSONObject& json) {
    json.read("startBackground", startBackground)
        .read("finishBackground", finishBackground)
        .read("buyMoreTimeBackground", buyMoreTimeBackground)
        .read("waitingModeBackground", waitingModeBackground)
        .read("startEventDescription", startEventDescription)
        .read("finishEventDescription", finishEventDescription)
        .read("alternativeFinishEventDescription", alternativeFinishEventDescription)
        .read("buyMoreTimeDescription", buyMoreTimeDescription)
        .read("waitingModeDescription", waitingModeDescription)
        .read("infoButtonIcon", infoButtonIcon);
}
