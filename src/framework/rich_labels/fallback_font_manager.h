#pragma once

#include "framework/patterns/manager.h"
#include "platform/text/font.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class ILoadingTaskV2;

/// Parts of the paths of system fonts, in the order of preference. A group gives one fallback.
using FontNameGroups = std::vector<std::vector<std::string>>;

namespace FallbackFonts {
FontNameGroups defaultFontsCJK();
} // namespace FallbackFonts

/// A font of the game and where its missing glyphs come from.
struct FontFallbackConfig {
    Ref<Font> baseFont;
    /// The path of a font file that is tried before the system's, or the empty text.
    std::string defaultFont;
    FontNameGroups fontVariations;
};

/// How many of the characters that the fonts before it lack a font has.
struct FontFallbackStatistics {
    Ref<Font> font;
    int foundGlyphs = 0;
    int missingGlyphs = 0;

    std::string toString() const;
};

struct FontReport {
    std::vector<FontFallbackStatistics> fallbackStatistics;
    /// The characters that no font has, in ascending order.
    std::string missingGlyphs;
};

/// Gives the game's fonts their fallbacks from the device's own. It looks for each font once.
class FallbackFontManager : public Singleton<FallbackFontManager> {
public:
    static constexpr int SAMPLING_POINT = 50;
    static constexpr int ATLAS_PADDING = 9;

    /// `fontVariations` takes the place of the groups of every configuration.
    Ref<ILoadingTaskV2> createFontLoadingTask(std::vector<FontFallbackConfig> configs,
                                              const FontNameGroups& fontVariations);
    Task<void> loadFont(FontFallbackConfig config);
    /// The fonts that have their fallbacks, in the order loaded.
    const std::vector<Ref<Font>>& mainFonts() const { return mainFonts_; }
    /// The paths of the device's font files.
    Task<std::vector<std::string>> getSystemFontsNames();

    /// Over the font and its fallbacks. Gives the frame back now and then.
    static Task<FontReport> getFallbackStatistics(Ref<Font> baseFont, std::string text);

private:
    Task<std::vector<Ref<Font>>> getFallbackFonts(FontFallbackConfig config);
    Task<Ref<Font>> getSystemFont(std::vector<std::string> names);
    Task<Ref<Font>> getSystemFont(std::string name);
    /// Empty, with the failure logged, when the file is no font.
    Ref<Font> createFontAsset(const std::string& path);

    std::map<std::string, Ref<Font>> registeredFonts_;
    /// By name; empty for one that matched no file.
    std::map<std::string, Ref<Font>> fontsCache_;
    std::vector<Ref<Font>> mainFonts_;
    std::optional<std::vector<std::string>> systemFontsCache_;
};
