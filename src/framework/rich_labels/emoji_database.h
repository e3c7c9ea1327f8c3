#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class JSONObject;

struct EmojiInfo {
    /// What stands between the colons: digits, small letters and underscores.
    std::string name;
    /// Its characters in a finished text.
    std::string symbol;

    std::string id() const { return name + "/" + symbol; }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// Turns markup such as ":high_voltage:" into emoji. Of two entries with one name, or one symbol,
/// the later counts; an entry that lacks either is ignored.
class EmojiDatabase {
public:
    EmojiDatabase() = default;
    explicit EmojiDatabase(std::vector<EmojiInfo> emoji) { setEmoji(std::move(emoji)); }

    const std::vector<EmojiInfo>& emoji() const { return emoji_; }
    void setEmoji(std::vector<EmojiInfo> emoji);

    /// An unknown name stays as it is written, with a warning.
    std::string replaceEmoji(std::string_view text) const;
    bool hasEmojiPlaceholder(std::string_view name) const { return symbolsCache_.contains(name); }
    /// Null for an unknown symbol.
    const EmojiInfo* getInfoForEmoji(std::string_view symbol) const;
    /// The names in a text's markup, in order.
    static std::vector<std::string> getEmojiPlaceholders(std::string_view text);

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

private:
    void rebuildCache();
    std::string replaceMatch(std::string_view name) const;

    std::vector<EmojiInfo> emoji_;
    std::map<std::string, std::string, std::less<>> symbolsCache_;
    std::map<std::string, EmojiInfo, std::less<>> emojiCache_;
};
