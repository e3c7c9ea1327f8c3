#pragma once

#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/base/owned.h"

#include <string>
#include <string_view>

class Canvas;
class Font;
struct TextLayout;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// Everything that decides where the glyphs of a text go.
struct TextFormat {
    /// Empty for the standard font.
    Ref<Font> font;
    /// The height of an em.
    float size = 32;
    /// The room for the text; 0 is no limit on that axis.
    Vec2 room;
    /// Breaks lines that are wider than the room.
    bool wrap = true;
    /// Lowers the size, down to `minSize`, until the text fits the room with no word cut in two.
    bool shrinkToFit = false;
    float minSize = 8;
    /// With `shrinkToFit`, the most lines that count as fitting; 0 is no limit.
    int maxLines = 0;
    TextAlign align = TextAlign::Center;
    /// Added to the distance between lines and between letters.
    float lineSpacing = 0;
    float letterSpacing = 0;
    bool bold = false;
    bool italic = false;
    /// Off for what a player typed: tags then show as they stand.
    bool markup = true;

    bool operator==(const TextFormat&) const = default;
};

/// How a text is coloured. Changing it costs nothing.
struct TextPaint {
    /// For text outside colour tags. Its alpha applies to everything.
    Color color{1, 1, 1, 1};
    /// Up to a fifth of the size.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    /// No shadow while this is zero.
    Vec2 shadowOffset;
    Color shadowColor{0, 0, 0, 0.5f};
};

/// A shaped and wrapped UTF-8 text, laid out again only after it or its format changed.
///
/// It knows two markups: `<color=#RRGGBB[AA]>`, `<size=40>`, `<size=150%>`, `<alpha=#AA>`, `<b>`,
/// `<i>`, `<u>`, `<s>` with their closing tags, `<br>` and `<sprite=icons/coin>`; and `[RRGGBB]`
/// ... `[-]`, which multiplies the text's colour or, within `[c]` ... `[/c]`, replaces it, with
/// `[b]`, `[i]`, `[u]` and `[s]`. What lies between `<plain>` and `</plain>` shows as it stands, as
/// does anything else.
class TextBlock {
public:
    TextBlock();
    TextBlock(const TextBlock& other);
    TextBlock& operator=(const TextBlock& other);
    ~TextBlock();

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);

    /// The extent of the printed lines.
    Vec2 size() const;
    /// The format's size, or what shrinking left of it.
    float fittedFontSize() const;
    int lineCount() const;
    /// Where the last line ends, at its middle height, for a text drawn into `box`.
    Vec2 endPosition(const Rect& box, TextVerticalAlign verticalAlign) const;

    /// Draws the lines aligned within `box`, which they may overflow.
    void draw(Canvas& canvas, const Affine& transform, const Rect& box,
              TextVerticalAlign verticalAlign, const TextPaint& paint) const;

    /// What a reader sees of a text: everything but its tags.
    static std::string stripMarkup(std::string_view text);

private:
    const TextLayout& layout() const;

    std::string text_;
    TextFormat format_;
    mutable Owned<TextLayout> layout_;
};
