/*
 * Loads the looks of board scenes from one JSON resource. A theme is picked by its name, and its
 * floors and stairs are filled by their own fromJSON. Each accessor keeps its theme in a static,
 * so later calls return the same object without reading again.
 */
#include "board/ui/merge_scene_theme.h"

#include "core/json/json.h"
#include "core/storage/json_resource.h"

namespace {

Color readColor(const JSONObject& json, std::string_view key) {
    // Text that does not parse as a color gives a default Color and no error.
    return Color::parse(json.getString(key, "")).value_or(Color());
}

MergeSceneTheme readTheme(std::string_view name) {
    return JsonResource::readObject("board_themes.json").get<MergeSceneTheme>(name);
}

} // namespace

void FloorTheme::fromJSON(const JSONObject& json) {
    // Keys are spelled like the fields they fill. Pictures stay plain names here; no sprite is
    // looked up while reading.
    json.read("tableBackground", tableBackground)
        .read("levelBackground", levelBackground)
        .read("levelSurroundings", levelSurroundings);
}

void StairsTheme::fromJSON(const JSONObject& json) {
    json.read("normal", normal).read("active", active).read("blocked", blocked);
}

void MergeSceneTheme::fromJSON(const JSONObject& json) {
    json.read("floorThemes", floorThemes)
        .read("taskOneRowBackground", taskOneRowBackground)
        .read("taskOneRowBackgroundWithPrize", taskOneRowBackgroundWithPrize)
        .read("howToPlayButtonIcon", howToPlayButtonIcon)
        .read("homeButtonIcon", homeButtonIcon)
        .read("inventoryButton", inventoryButton)
        .read("pendingContentBackground", pendingContentBackground)
        .read("infoButtonIcon", infoButtonIcon)
        .read("infoPanelBackground", infoPanelBackground)
        .read("stairsUp", stairsUp)
        .read("stairsDown", stairsDown)
        .read("preferredSoftCurrency", preferredSoftCurrency)
        .read("mixerPopUpBackground", mixerPopUpBackground)
        .read("mixerPopUpCorner", mixerPopUpCorner)
        .read("mixerOverlayIcon", mixerOverlayIcon)
        .read("mixerBackground", mixerBackground);
    infoPanelTextColor = readColor(json, "infoPanelTextColor");
    requirementCountLabelColor = readColor(json, "requirementCountLabelColor");
}

const MergeSceneTheme& MergeSceneThemes::mainTheme() {
    // Initialized on the first call, even with several threads. If reading throws, nothing is kept
    // and the next call tries again.
    static const MergeSceneTheme theme = readTheme("mainTheme");
    return theme;
}

const MergeSceneTheme& MergeSceneThemes::travelWorldZovorozevTheme() {
    static const MergeSceneTheme theme = readTheme("travelWorldZovorozevTheme");
    return theme;
}
