#pragma once

#include <string>
#include <vector>

#include "economy/wallet/currency.h"
#include "platform/base/geometry.h"

class JSONObject;

/// The pictures of one floor.
struct FloorTheme {
    /// An atlas laid out as `TableTextures` describes.
    std::string tableBackground;
    std::string levelBackground;
    /// The room around the board that a window wider than the background shows; empty for the
    /// background's mirrored copies.
    std::string levelSurroundings;

    void fromJSON(const JSONObject& json);
};

/// The three looks of a flight of stairs.
struct StairsTheme {
    std::string normal;
    std::string active;
    std::string blocked;

    void fromJSON(const JSONObject& json);
};

/// The look of a board scene. Pictures are given by their sprite names.
struct MergeSceneTheme {
    std::vector<FloorTheme> floorThemes;
    std::string taskOneRowBackground;
    std::string taskOneRowBackgroundWithPrize;
    /// Without one the how-to-play button stays hidden.
    std::string howToPlayButtonIcon;
    std::string homeButtonIcon;
    std::string inventoryButton;
    std::string pendingContentBackground;
    std::string infoButtonIcon;
    std::string infoPanelBackground;
    Color infoPanelTextColor;
    StairsTheme stairsUp;
    StairsTheme stairsDown;
    /// The currency that the board earns.
    CurrencyType preferredSoftCurrency = CurrencyType::Coins;
    std::string mixerPopUpBackground;
    std::string mixerPopUpCorner;
    std::string mixerOverlayIcon;
    std::string mixerBackground;
    Color requirementCountLabelColor;

    void fromJSON(const JSONObject& json);
};

/// The themes of content/board_themes.json.
namespace MergeSceneThemes {

const MergeSceneTheme& mainTheme();
/// The look of the event boards.
const MergeSceneTheme& travelWorldZovorozevTheme();

} // namespace MergeSceneThemes
