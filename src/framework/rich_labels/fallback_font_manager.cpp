/*
 * Builds a chain of fallback fonts for each of the game's fonts by matching parts of names against
 * the device's font paths. Each configuration gets a loading task that runs loadFont, which
 * gathers the chain through getFallbackFonts and getSystemFont down to createFontAsset. The tasks
 * share the cached path list, the fonts by name and the fonts by path, so one search serves them
 * all. Apart from that, getFallbackStatistics measures how well a finished chain covers a text.
 */
#include "framework/rich_labels/fallback_font_manager.h"

#include "core/loading/loading_task_v2.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/base/strings.h"
#include "platform/base/utf8.h"

#include <algorithm>

namespace {

constexpr size_t GLYPHS_PER_FRAME = 500;

// The parameters are values because references could dangle while the coroutine waits for a frame.
Task<std::u32string> charactersMissingFrom(Ref<Font> font, std::u32string candidates) {
    std::u32string missing;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!font->hasCharacter(candidates[i])) {
            missing += candidates[i];
        }
        // This waits at 0, 500, 1000 and so on, so a single candidate costs a frame too.
        if (i % GLYPHS_PER_FRAME == 0) {
            Log::info("Processed glyphs: {}/{}", i, candidates.size());
            co_await nextFrame();
        }
    }
    co_return missing;
}

} // namespace

// The one face that ships for Chinese, Japanese and Korean alike (fonts-noto-cjk); it draws each
// language's own forms of the characters that they share, as the shaper's language asks.
FontNameGroups FallbackFonts::defaultFontsCJK() {
    return {{"NotoSansCJK-Bold"}};
}

std::string FontFallbackStatistics::toString() const {
    return fmt::format("{}: Missing {}/{}", font->name(), missingGlyphs,
                       foundGlyphs + missingGlyphs);
}

Ref<ILoadingTaskV2>
FallbackFontManager::createFontLoadingTask(std::vector<FontFallbackConfig> configs,
                                           const FontNameGroups& fontVariations) {
    LoadingTasks tasks;
    for (FontFallbackConfig& config : configs) {
        // The groups must be in place before the lambda below copies the configuration.
        config.fontVariations = fontVariations;
        tasks.push_back(LoadingTaskV2::create("FontLoading." + config.baseFont->name(), this,
                                              [this, config] { return loadFont(config); }));
    }
    return LoadingTaskV2::create("FallbackFontManager", tasks);
}

Task<void> FallbackFontManager::loadFont(FontFallbackConfig config) {
    if (std::ranges::count(mainFonts_, config.baseFont) > 0) {
        Log::warning("Font already registered: {}", config.baseFont->name());
        co_return;
    }
    // The font joins mainFonts_ only once its fallbacks are set, as mainFonts() promises.
    config.baseFont->setFallbacks(co_await getFallbackFonts(config));
    mainFonts_.push_back(config.baseFont);
}

Task<std::vector<Ref<Font>>> FallbackFontManager::getFallbackFonts(FontFallbackConfig config) {
    std::vector<Ref<Font>> fonts;
    if (!config.defaultFont.empty()) {
        // The chain is searched in order, so this one goes in front of the system's fonts.
        fonts.push_back(createFontAsset(config.defaultFont));
    }
    for (const std::vector<std::string>& group : config.fontVariations) {
        fonts.push_back(co_await getSystemFont(group));
    }
    // Fonts that weren't found or didn't open are null, and getFallbackStatistics uses the chain's
    // fonts without checking.
    std::erase(fonts, nullptr);
    co_return fonts;
}

Task<Ref<Font>> FallbackFontManager::getSystemFont(std::vector<std::string> names) {
    for (const std::string& name : names) {
        if (Ref<Font> font = co_await getSystemFont(name)) {
            co_return font;
        }
    }
    Log::warning("Font from set not found: {}", Strings::join(names, ", "));
    co_return {};
}

Task<Ref<Font>> FallbackFontManager::getSystemFont(std::string name) {
    // This asks for the key and not for a font, since a name that matched nothing is cached as
    // empty and needn't be searched again.
    if (fontsCache_.contains(name)) {
        co_return fontsCache_[name];
    }
    Ref<Font> font;
    for (const std::string& path : co_await getSystemFontsNames()) {
        // The first matching file that opens wins; if one fails, font stays empty and the next
        // match is tried.
        if (!font && Strings::contains(path, name)) {
            font = createFontAsset(path);
        }
    }
    co_return fontsCache_[name] = font;
}

Task<std::vector<std::string>> FallbackFontManager::getSystemFontsNames() {
    if (!systemFontsCache_) {
        // The empty list goes in first, so a query that throws leaves no fonts and isn't repeated.
        systemFontsCache_.emplace();
        Log::guard([this] { systemFontsCache_ = Font::systemFontPaths(); });
        co_await nextFrame();
    }
    co_return *systemFontsCache_;
}

Ref<Font> FallbackFontManager::createFontAsset(const std::string& path) {
    // The reference is to the map's own slot, so the lambda below stores its font there. After a
    // failure the slot stays empty, and the next call for this path tries again.
    Ref<Font>& font = registeredFonts_[path];
    if (!font) {
        Log::guard([&] { font = Font::openWhenNeeded(path, {SAMPLING_POINT, ATLAS_PADDING}); },
                   "Font creation failed: ");
    }
    return font;
}

Task<FontReport> FallbackFontManager::getFallbackStatistics(Ref<Font> baseFont, std::string text) {
    std::u32string candidates = Utf8::decode(text);
    std::ranges::sort(candidates);
    // unique drops only equal neighbours, which is why the sort comes first: "banana" becomes
    // "abn".
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    std::vector<Ref<Font>> chain = baseFont->fallbacks();
    chain.insert(chain.begin(), baseFont);
    FontReport report;
    for (const Ref<Font>& font : chain) {
        const std::u32string missing = co_await charactersMissingFrom(font, candidates);
        report.fallbackStatistics.push_back(
            {font, int(candidates.size() - missing.size()), int(missing.size())});
        // The next font is asked only for what is still missing. If the first has two of "abn", it
        // counts 2 found and 1 missing, and the second is tested on one character.
        candidates = missing;
    }
    report.missingGlyphs = Utf8::encode(candidates);
    co_return report;
}
