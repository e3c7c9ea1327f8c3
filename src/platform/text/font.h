#pragma once

#include "platform/base/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FontFace;

/// A typeface whose glyphs are drawn from distance fields, so that one font serves every size.
class Font : public Object {
public:
    /// How finely glyphs are sampled, in pixels: the size of an em and the field's reach.
    struct Sampling {
        int pointSize = 96;
        int padding = 22;
    };

    /// Comfortaa Bold: the font of every text that names no other. Russian and Ukrainian texts
    /// are drawn in a face of the same feel whose Cyrillic has the Russian forms.
    static Ref<Font> standard();
    /// "bold" (the standard font), "regular" or "light"; an empty reference for another name.
    static Ref<Font> find(std::string_view name);
    /// Throws when the file is no font.
    static Ref<Font> open(const std::string& path, Sampling sampling);
    /// The same, its file opened only when a character is first looked up in it: for a fallback
    /// that most texts never reach, such as the CJK face in every other language, which would
    /// otherwise lie in memory from the start. A file that proves to be no font is logged then,
    /// and has no characters.
    static Ref<Font> openWhenNeeded(const std::string& path, Sampling sampling);
    /// The font files installed on this device, sorted.
    static std::vector<std::string> systemFontPaths();

    /// Has every text draw `character` as that sprite, one em high: the game's own emoji.
    static void setCharacterSprite(char32_t character, std::string spriteName);
    /// The language of the texts shown, such as "ja" or "zh-Hans". Chinese, Japanese and Korean
    /// write some of the characters that they share differently.
    static const std::string& language();
    static void setLanguage(std::string tag);

    Font(std::string path, Sampling sampling, bool opensWhenNeeded = false);
    ~Font() override;

    /// The name of its file, without the extension.
    std::string name() const;
    const std::string& path() const { return path_; }
    /// Whether this font itself, without its fallbacks, has the character.
    bool hasCharacter(char32_t character) const;

    /// The fonts searched, in order, for a character that this one lacks and that is no emoji.
    /// After them comes the device's font of last resort.
    const std::vector<Ref<Font>>& fallbacks() const { return fallbacks_; }
    void setFallbacks(std::vector<Ref<Font>> fallbacks);

    /// The face that draws `character`: this font's or a fallback's.
    FontFace& faceFor(char32_t character) const;
    FontFace& face() const;
    /// The name of the sprite that stands for a character, or null.
    static const std::string* characterSprite(char32_t character);
    /// Grows whenever laid-out text may have become stale.
    static uint32_t revision();

private:
    /// Null once the file has failed to open.
    FontFace* openedFace() const;

    std::string path_;
    Sampling sampling_;
    mutable std::unique_ptr<FontFace> face_;
    mutable bool hasFailed_ = false;
    std::vector<Ref<Font>> fallbacks_;
    /// The face that draws every character it has while the language reads Cyrillic in its
    /// Russian forms, which this font may lack.
    Ref<Font> russianForms_;
};
