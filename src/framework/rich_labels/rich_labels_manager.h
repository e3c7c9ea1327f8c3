#pragma once

#include "framework/rich_labels/emoji_database.h"
#include "framework/rich_labels/fallback_font_manager.h"

/// The emoji of the game.
struct EmojiSpriteAsset {
    /// The name of the resource that lists them.
    std::string emojiInfo;
    /// By emoji name, the sprites that are drawn in place of the emoji font's pictures.
    std::map<std::string, std::string> sprites;
};

struct RichLabelsConfig {
    std::vector<FontFallbackConfig> fontFallbacks;
    EmojiSpriteAsset emojiConfig;

    /// Throws for a font that the game does not have.
    void fromJSON(const JSONObject& json);
};

/// Owns the emoji and sets up the fallback fonts, for rich labels and all translated texts.
class RichLabelsManager : public Singleton<RichLabelsManager> {
public:
    static constexpr const char* ASSET_FILE_NAME = "RichLabelsConfig";

    struct Params {
        FontNameGroups fontFallbacks;
    };

    Ref<ILoadingTaskV2> getLoadingTask(Params params);

    /// Asked before the loading task has run, it logs an error and loads at once.
    const RichLabelsConfig& getConfig();
    const EmojiDatabase& emojiDatabase();
    /// Has the next use read the list again.
    void resetEmojiDatabase() { lastEmojiDatabase_.reset(); }
    static EmojiDatabase readEmojiDatabase(const RichLabelsConfig& config);

private:
    Task<void> loadConfigAsync();
    /// An empty configuration stands in for a missing one.
    void createNewConfig(const std::optional<std::string>& source);
    Ref<ILoadingTaskV2> loadFallbacks(const Params& params);
    void configureEmoji();

    std::optional<RichLabelsConfig> lastConfig_;
    std::optional<EmojiDatabase> lastEmojiDatabase_;
};
