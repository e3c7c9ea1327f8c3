/*
 * Finds markup in a text and swaps it for symbols through lookup tables. Both replaceEmoji and
 * getEmojiPlaceholders call takeMarkup in a loop, which eats the text from the front until no
 * markup is left. The tables are rebuilt whenever setEmoji brings a new list, also when it comes
 * from JSON.
 */
#include "framework/rich_labels/emoji_database.h"

#include "core/json/json.h"
#include "platform/base/log.h"

namespace {

constexpr std::string_view NAME_CHARACTERS = "0123456789abcdefghijklmnopqrstuvwxyz_";

struct EmojiMarkup {
    std::string_view textBefore;
    std::string_view name;
};

/// Takes a text up to the end of its first markup; leaves it alone when it has none.
std::optional<EmojiMarkup> takeMarkup(std::string_view& text) {
    // A colon that opens no markup is stepped over and stays in the text before: "at 10:30 :star:"
    // gives "at 10:30 " and "star".
    for (size_t open = text.find(':'); open != text.npos; open = text.find(':', open + 1)) {
        const size_t close = text.find_first_not_of(NAME_CHARACTERS, open + 1);
        // An empty name doesn't count, so in "::star:" the second colon becomes the opening one.
        if (close != text.npos && close > open + 1 && text[close] == ':') {
            const EmojiMarkup markup{text.substr(0, open), text.substr(open + 1, close - open - 1)};
            // The closing colon goes too and can't open the next markup: ":a:b:" gives "a" and
            // leaves "b:".
            text.remove_prefix(close + 1);
            return markup;
        }
    }
    return std::nullopt;
}

} // namespace

JSONObject EmojiInfo::toJSON() const {
    return {{"name", name}, {"symbol", symbol}};
}

void EmojiInfo::fromJSON(const JSONObject& json) {
    json.read("name", name).read("symbol", symbol);
}

void EmojiDatabase::setEmoji(std::vector<EmojiInfo> emoji) {
    emoji_ = std::move(emoji);
    rebuildCache();
}

void EmojiDatabase::rebuildCache() {
    symbolsCache_.clear();
    emojiCache_.clear();
    for (const EmojiInfo& info : emoji_) {
        if (!info.name.empty() && !info.symbol.empty()) {
            symbolsCache_[info.name] = info.symbol;
            emojiCache_[info.symbol] = info;
        }
    }
}

std::string EmojiDatabase::replaceEmoji(std::string_view text) const {
    std::string result;
    while (const std::optional<EmojiMarkup> markup = takeMarkup(text)) {
        result += markup->textBefore;
        result += replaceMatch(markup->name);
    }
    // By now the text is only what follows the last markup, or all of it if there was none.
    return result += text;
}

std::string EmojiDatabase::replaceMatch(std::string_view name) const {
    if (const auto found = symbolsCache_.find(name); found != symbolsCache_.end()) {
        return found->second;
    }
    Log::warning("Emoji symbol is missing :{}:", name);
    return fmt::format(":{}:", name);
}

const EmojiInfo* EmojiDatabase::getInfoForEmoji(std::string_view symbol) const {
    const auto found = emojiCache_.find(symbol);
    // The pointer leads into the cache and is good until the next setEmoji.
    return found == emojiCache_.end() ? nullptr : &found->second;
}

std::vector<std::string> EmojiDatabase::getEmojiPlaceholders(std::string_view text) {
    std::vector<std::string> names;
    while (const std::optional<EmojiMarkup> markup = takeMarkup(text)) {
        names.emplace_back(markup->name);
    }
    return names;
}

JSONObject EmojiDatabase::toJSON() const {
    return {{"emoji", emoji_}};
}

void EmojiDatabase::fromJSON(const JSONObject& json) {
    setEmoji(json.get<std::vector<EmojiInfo>>("emoji"));
}
