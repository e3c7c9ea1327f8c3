/*
 * Turns a text with tags into characters and a style for each. The reader goes from left to right:
 * it takes a tag where it knows one and otherwise adds one character, styled by the switches, the
 * innermost open colour and size, and the alpha. A bracket that starts no known tag is shown as
 * text. fromPlain() reads no tags at all, and asPlain() wraps a text so that fromMarkup() leaves
 * the tags in it unread.
 */
#include "platform/text/markup.h"

#include "platform/base/strings.h"
#include "platform/base/utf8.h"

#include <algorithm>

namespace {

// Counted from the opening bracket, so at most 94 bytes fit between the two, and a lone bracket
// costs no search through the whole text.
constexpr size_t LONGEST_TAG = 96;
constexpr std::string_view PLAIN = "<plain>";
constexpr std::string_view PLAIN_END = "</plain>";
constexpr float LARGEST_SCALE = 16;
constexpr std::pair<std::string_view, uint32_t> NAMED_COLORS[] = {
    {"black", 0x000000},  {"blue", 0x3F9FF0}, {"green", 0x4DB342}, {"orange", 0xEE9C6B},
    {"purple", 0x8862E0}, {"red", 0xD42648},  {"white", 0xFFFFFF}, {"yellow", 0xE9A52C},
};

std::optional<Color> parseColor(std::string_view value) {
    for (const auto& [name, rgb] : NAMED_COLORS) {
        if (value == name) {
            return Color::fromRgb(rgb);
        }
    }
    return Color::parse(value);
}

std::string_view unquoted(std::string_view value) {
    const bool isQuoted = value.size() >= 2 && value.starts_with('"') && value.ends_with('"');
    return isQuoted ? value.substr(1, value.size() - 2) : value;
}

/// Each `read...` takes what stands between a tag's brackets, and tells whether it was a tag.
class MarkupReader {
public:
    MarkupReader(float size, const CharacterStyle& base) : size_(size), base_(base), style_(base) {}

    StyledText read(std::string_view text) {
        while (!text.empty()) {
            if (text.starts_with(PLAIN)) {
                takePlain(text);
            } else if (!takeTag(text)) {
                add(Utf8::takeFirst(text));
            }
        }
        // The result is moved out, so a reader serves one text.
        return std::move(result_);
    }

private:
    struct OpenColor {
        Color color;
        bool replaces;
    };

    /// What stands between `<plain>` and `</plain>`, or the end, is added as it stands.
    void takePlain(std::string_view& text) {
        text.remove_prefix(PLAIN.size());
        const size_t end = text.find(PLAIN_END);
        std::string_view plain = text.substr(0, end);
        text.remove_prefix(end == text.npos ? text.size() : end + PLAIN_END.size());
        while (!plain.empty()) {
            add(Utf8::takeFirst(plain));
        }
    }

    bool takeTag(std::string_view& text) {
        const bool isAngled = text.starts_with('<');
        if (!isAngled && !text.starts_with('[')) {
            return false;
        }
        const size_t end = text.substr(0, LONGEST_TAG).find(isAngled ? '>' : ']');
        if (end == text.npos) {
            return false;
        }
        const std::string_view tag = text.substr(1, end - 1);
        // A tag that is turned down has changed nothing, and read() then adds its bracket as an
        // ordinary character.
        if (!readSwitch(tag) && !(isAngled ? readAngled(tag) : readSquare(tag))) {
            return false;
        }
        text.remove_prefix(end + 1);
        return true;
    }

    bool readSwitch(std::string_view tag) {
        constexpr std::pair<std::string_view, bool CharacterStyle::*> SWITCHES[] = {
            {"b", &CharacterStyle::bold},
            {"i", &CharacterStyle::italic},
            {"u", &CharacterStyle::underline},
            {"s", &CharacterStyle::strikethrough},
        };
        const bool closes = tag.starts_with('/');
        for (const auto& [name, flag] : SWITCHES) {
            if (tag.substr(closes) == name) {
                // Switches are not counted: one closing tag goes back to the base style however
                // many were opened, and a text whose base is bold stays bold after it.
                style_.*flag = !closes || base_.*flag;
                return true;
            }
        }
        return false;
    }

    bool readSquare(std::string_view tag) {
        if (tag == "c" || tag == "/c") {
            // Looked at when a character is added, so it also changes how a colour opened earlier
            // is applied.
            colorsReplace_ = tag == "c";
            return true;
        }
        // Square and angled tags share one stack of colours, so the closing tag of either kind
        // ends the innermost one.
        return tag == "-" ? closeColor() : openColor(Color::parse(tag), false);
    }

    bool readAngled(std::string_view tag) {
        const size_t equals = tag.find('=');
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = equals == tag.npos ? "" : unquoted(tag.substr(equals + 1));
        if (name == "color" || name.starts_with('#')) {
            return openColor(parseColor(name == "color" ? value : name), true);
        }
        if (name == "/color") {
            return closeColor();
        }
        if (name == "size") {
            return openSize(value);
        }
        if (name == "/size") {
            // Two open sizes become one and none stay none, so a stray closing tag is swallowed
            // without effect.
            scales_.resize(std::max<size_t>(scales_.size(), 1) - 1);
            return true;
        }
        if (name == "alpha" || name == "/alpha") {
            // Alpha has no stack: closing it gives full alpha, even inside another one.
            return setAlpha(name == "alpha" ? value : "#FF");
        }
        if (name == "br") {
            add('\n');
            return true;
        }
        if (name == "sprite" && !value.empty()) {
            // The names stand in the order of the SPRITE characters that they belong to.
            result_.spriteNames.emplace_back(value);
            append(StyledText::SPRITE);
            return true;
        }
        return false;
    }

    bool openColor(std::optional<Color> color, bool replaces) {
        if (color) {
            colors_.push_back({*color, replaces});
        }
        return color.has_value();
    }

    bool closeColor() {
        if (!colors_.empty()) {
            colors_.pop_back();
        }
        return true;
    }

    /// "40", "+4", "-4" or "150%".
    bool openSize(std::string_view value) {
        const bool isShare = value.ends_with('%');
        const bool isRelative = value.starts_with('+') || value.starts_with('-');
        value.remove_suffix(isShare);
        // Only the plus is taken off; a minus stays as the sign of the number.
        value.remove_prefix(value.starts_with('+'));
        const std::optional<float> number = Strings::parseFloat(value);
        // At a size of 40, "60" gives 1.5, "+4" gives 1.1, "-4" gives 0.9 and "150%" gives 1.5.
        const float scale =
            isShare ? number.value_or(0) / 100 : number.value_or(0) / size_ + (isRelative ? 1 : 0);
        // Written this way round, the test also turns down a scale that is not a number. At a size
        // of 40, "-40" gives 0, so that tag stays text.
        if (!number || !(scale > 0)) {
            return false;
        }
        scales_.push_back(std::min(scale, LARGEST_SCALE));
        return true;
    }

    bool setAlpha(std::string_view value) {
        if (value.size() != 3 || !value.starts_with('#')) {
            return false;
        }
        // Six digits of white make the two given into a whole colour, of which only the alpha is
        // used: "#80" gives about a half.
        const std::optional<Color> color = Color::parse("FFFFFF" + std::string(value.substr(1)));
        alpha_ = color ? color->a : alpha_;
        return color.has_value();
    }

    void add(char32_t character) {
        // A SPRITE character that came with the text would lay claim to a name that belongs to a
        // tag, so it is replaced; the sprite tag goes straight to append().
        append(character == StyledText::SPRITE ? Utf8::REPLACEMENT : character);
    }

    void append(char32_t character) {
        CharacterStyle style = style_;
        // Sizes do not multiply: the innermost one counts, as a share of the text's own size.
        style.scale = scales_.empty() ? 1 : scales_.back();
        if (!colors_.empty()) {
            style.color = colors_.back().color;
            style.replacesColor = colors_.back().replaces || colorsReplace_;
        }
        // Multiplied, so a colour that is see-through already fades further.
        style.color.a *= alpha_;
        result_.characters += character;
        // Characters and styles grow together, so that one index serves both.
        result_.styles.push_back(style);
    }

    float size_;
    CharacterStyle base_;
    CharacterStyle style_;
    std::vector<OpenColor> colors_;
    std::vector<float> scales_;
    float alpha_ = 1;
    bool colorsReplace_ = false;
    StyledText result_;
};

} // namespace

StyledText StyledText::fromMarkup(std::string_view text, float size, const CharacterStyle& base) {
    return MarkupReader(size, base).read(text);
}

std::string StyledText::asPlain(std::string_view text) {
    // An end tag within the text closes the region after its "<", and the rest follows in another.
    const std::string closedAndOpened =
        "<" + std::string(PLAIN_END) + std::string(PLAIN) + std::string(PLAIN_END.substr(1));
    return std::string(PLAIN) + Strings::replaceAll(text, PLAIN_END, closedAndOpened) +
           std::string(PLAIN_END);
}

StyledText StyledText::fromPlain(std::string_view text, const CharacterStyle& style) {
    StyledText result{Utf8::decode(text)};
    // A SPRITE character needs a name to go with it, and a plain text brings none.
    std::ranges::replace(result.characters, SPRITE, Utf8::REPLACEMENT);
    result.styles.assign(result.characters.size(), style);
    return result;
}
