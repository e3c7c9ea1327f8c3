/*
 * Reads the configuration of rich labels and uses it to set up fallback fonts, emoji sprites and
 * the replacement of markup in translations. The loading task lists the configuration first, then
 * the fonts, then the emoji, since the later steps depend on what the first one stores.
 * Configuration and emoji database are each kept after the first read and shared by later callers.
 */
#include "framework/rich_labels/rich_labels_manager.h"

#include "core/json/json.h"
#include "core/loading/loading_task_v2.h"
#include "core/text/translation.h"
#include "platform/base/log.h"
#include "platform/base/utf8.h"
#include "platform/device/resources.h"

namespace {

FontFallbackConfig readFallback(const JSONObject& json) {
    const std::string name = json.getString("baseFont", "");
    const Ref<Font> baseFont = Font::find(name);
    if (!baseFont) {
        // The loading tasks call baseFont->name() unchecked, so a null font must not get past this
        // point.
        throw std::runtime_error("RichLabelsConfig names an unknown font: " + name);
    }
    const std::optional<std::string> shipped = json.getString("defaultFont");
    // A name that the resources don't know is kept as it stands and serves as a path. With no name
    // the text is empty, and getFallbackFonts skips it.
    return {baseFont, shipped ? Resources::path(*shipped).value_or(*shipped) : ""};
}

} // namespace

void RichLabelsConfig::fromJSON(const JSONObject& json) {
    for (const JSONType& entry : json.getArray("fontFallbacks").value_or(JSONArray())) {
        fontFallbacks.push_back(readFallback(entry.toObject().value_or(JSONObject())));
    }
    const JSONObject emoji = json.getObject("emojiConfig").value_or(JSONObject());
    emoji.read("emojiInfo", emojiConfig.emojiInfo);
    for (const auto& [name, sprite] : emoji.getObject("sprites").value_or(JSONObject())) {
        emojiConfig.sprites[name] = sprite.as<std::string>();
    }
}

Ref<ILoadingTaskV2> RichLabelsManager::getLoadingTask(Params params) {
    using namespace LoadingTaskV2;
    // This is delayed because loadFallbacks reads the configuration to make one task for each
    // font. Built right here, it would run before loadConfig and send getConfig into its error
    // path.
    const Callback<Ref<ILoadingTaskV2>()> fallbacks{
        this, [this, params] { return loadFallbacks(params); }};
    return create("RichLabels", {create("loadConfig", this, [this] { return loadConfigAsync(); }),
                                 createDelayed(fallbacks),
                                 create("configureEmoji", this, [this] { configureEmoji(); })});
}

Task<void> RichLabelsManager::loadConfigAsync() {
    createNewConfig(co_await Resources::readTextAsync(ASSET_FILE_NAME));
}

const RichLabelsConfig& RichLabelsManager::getConfig() {
    if (!lastConfig_) {
        Log::error("RichLabelsConfig is not loaded. Make sure to load config before using it.");
        createNewConfig(Resources::readText(ASSET_FILE_NAME));
    }
    return *lastConfig_;
}

void RichLabelsManager::createNewConfig(const std::optional<std::string>& source) {
    // The fresh configuration is stored before reading, so getConfig has something to return even
    // without a source.
    lastConfig_.emplace();
    if (source) {
        lastConfig_->fromJSON(JSONObject(*source));
    } else {
        Log::error("RichLabelsConfig is not found. Make sure it is present in assets folder");
    }
}

const EmojiDatabase& RichLabelsManager::emojiDatabase() {
    // The returned reference holds until resetEmojiDatabase empties this.
    if (!lastEmojiDatabase_) {
        lastEmojiDatabase_ = readEmojiDatabase(getConfig());
    }
    return *lastEmojiDatabase_;
}

EmojiDatabase RichLabelsManager::readEmojiDatabase(const RichLabelsConfig& config) {
    const std::optional<std::string> list = Resources::readText(config.emojiConfig.emojiInfo);
    // With no list the database is empty, and markup stays in texts as written.
    return list ? JSONObject::read<EmojiDatabase>(JSONObject(*list)) : EmojiDatabase();
}

Ref<ILoadingTaskV2> RichLabelsManager::loadFallbacks(const Params& params) {
    return FallbackFontManager::Instance().createFontLoadingTask(getConfig().fontFallbacks,
                                                                 params.fontFallbacks);
}

void RichLabelsManager::configureEmoji() {
    const std::map<std::string, std::string>& sprites = getConfig().emojiConfig.sprites;
    for (const EmojiInfo& emoji : emojiDatabase().emoji()) {
        // The check for an empty symbol also protects front() below, which needs at least one
        // character.
        if (const auto sprite = sprites.find(emoji.name);
            sprite != sprites.end() && !emoji.symbol.empty()) {
            // A sprite belongs to one code point, so of a symbol such as U+2764 U+FE0F only the
            // first gets it.
            Font::setCharacterSprite(Utf8::decode(emoji.symbol).front(), sprite->second);
        }
    }
    // The processor owns a copy of the database, so it still works after resetEmojiDatabase, with
    // the list as it was here.
    Translation::addPostProcessor([database = emojiDatabase()](const std::string& text) {
        return database.replaceEmoji(text);
    });
}
