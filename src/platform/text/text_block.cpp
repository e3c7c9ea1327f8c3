#include "platform/text/text_block.h"

#include "platform/base/utf8.h"
#include "platform/render/canvas.h"
#include "platform/render/sprite.h"
#include "platform/text/font.h"
#include "platform/text/font_face.h"
#include "platform/text/text_layout.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Mark = TextLayout::Mark;

// In ems.
/// The game's font is a little light for its glossy art, even in its boldest weight.
constexpr float PLAIN_GROWTH = 0.008f;
constexpr float BOLD_GROWTH = 0.024f;
constexpr float ITALIC_SLANT = 0.2f;

/// The point of the box that the layout's coordinates count from.
Vec2 originIn(const Rect& box, const TextLayout& layout, TextAlign align,
              TextVerticalAlign verticalAlign) {
    const float x = align == TextAlign::Left     ? box.min.x
                    : align == TextAlign::Center ? box.center().x
                                                 : box.max.x;
    const float y = verticalAlign == TextVerticalAlign::Top ? box.max.y
                    : verticalAlign == TextVerticalAlign::Middle
                        ? box.center().y + layout.size.y / 2
                        : box.min.y + layout.size.y;
    return {x, y};
}

Affine slanted(const Affine& transform, float baseline) {
    return transform * Affine{{1, 0}, {ITALIC_SLANT, 1}, {-ITALIC_SLANT * baseline, 0}};
}

/// A text shows whole or not at all: while any of its letters is still on its way, as those of a
/// pop-up's new texts may be, none is drawn. All are claimed, so that they arrive together.
bool isWhole(Canvas& canvas, const TextLayout& layout) {
    bool isWhole = true;
    for (const Mark& mark : layout.marks) {
        if (mark.sprite || mark.glyph) {
            isWhole = canvas.isShown(mark.sprite ? mark.sprite->picture() : mark.glyph->picture) &&
                      isWhole;
        }
    }
    return isWhole;
}

bool hasOwnColors(const Mark& mark) {
    return mark.sprite || (mark.glyph && mark.glyph->spread == 0);
}

/// Draws a letter or a stroke in one colour, grown on all sides by `growth`.
void drawShape(Canvas& canvas, const Affine& transform, const Mark& mark, float growth,
               Color color) {
    if (!mark.glyph) {
        canvas.fill(transform, mark.box.grown({growth, growth}), color);
        return;
    }
    const float ems = growth / mark.fontSize + (mark.style.bold ? BOLD_GROWTH : PLAIN_GROWTH);
    canvas.drawDistanceField(mark.glyph->picture, mark.glyph->spread, ems * mark.glyph->texelsPerEm,
                             mark.style.italic ? slanted(transform, mark.baseline) : transform,
                             mark.box, color);
}

void drawSilhouette(Canvas& canvas, const Affine& transform, const TextLayout& layout, float growth,
                    Color color) {
    for (const Mark& mark : layout.marks) {
        if (!hasOwnColors(mark)) {
            drawShape(canvas, transform, mark, growth,
                      color.withAlpha(color.a * mark.style.color.a));
        }
    }
}

void drawFace(Canvas& canvas, const Affine& transform, const TextLayout& layout, Color color) {
    const Color alphaOnly = Color().withAlpha(color.a);
    for (const Mark& mark : layout.marks) {
        if (hasOwnColors(mark)) {
            canvas.drawPicture(mark.sprite ? mark.sprite->picture() : mark.glyph->picture,
                               transform, mark.box,
                               alphaOnly.withAlpha(color.a * mark.style.color.a));
        } else {
            drawShape(canvas, transform, mark, 0,
                      mark.style.color * (mark.style.replacesColor ? alphaOnly : color));
        }
    }
}

/// The layouts made lately, by text and format. Labels repeat the same words in the same style,
/// the more so in a pop-up's rows and buttons, and a copy costs far less than shaping and breaking
/// the lines again. Each is kept only while the fonts stand as they were when it was made; all go
/// at a change of language or fonts, or when there are too many.
class RecentLayouts {
public:
    Owned<TextLayout> layoutOf(const std::string& text, const TextFormat& format) {
        if (revision_ != Font::revision()) {
            clear();
            revision_ = Font::revision();
        }
        if (const auto known = byText_.find(text); known != byText_.end()) {
            for (const auto& [knownFormat, layout] : known->second) {
                if (knownFormat == format) {
                    return Owned<TextLayout>::make(layout);
                }
            }
        }
        Owned<TextLayout> made = Owned<TextLayout>::make(text, format);
        if (made->fontRevision == revision_) {
            if (++count_ > MOST) {
                clear();
                count_ = 1;
            }
            byText_[text].emplace_back(format, *made);
        }
        return made;
    }

private:
    static constexpr int MOST = 512;

    void clear() {
        byText_.clear();
        count_ = 0;
    }

    std::unordered_map<std::string, std::vector<std::pair<TextFormat, TextLayout>>> byText_;
    int count_ = 0;
    uint32_t revision_ = 0;
};

RecentLayouts& recentLayouts() {
    static auto* recent = new RecentLayouts();
    return *recent;
}

} // namespace

TextBlock::TextBlock() = default;

TextBlock::TextBlock(const TextBlock& other) : text_(other.text_), format_(other.format_) {}

TextBlock& TextBlock::operator=(const TextBlock& other) {
    setText(other.text_);
    setFormat(other.format_);
    return *this;
}

TextBlock::~TextBlock() = default;

void TextBlock::setText(std::string_view text) {
    if (text != text_) {
        text_ = text;
        layout_.reset();
    }
}

void TextBlock::setFormat(const TextFormat& format) {
    if (format != format_) {
        format_ = format;
        layout_.reset();
    }
}

const TextLayout& TextBlock::layout() const {
    if (!layout_ || layout_->fontRevision != Font::revision()) {
        layout_ = recentLayouts().layoutOf(text_, format_);
    }
    return *layout_;
}

Vec2 TextBlock::size() const {
    return layout().size;
}

float TextBlock::fittedFontSize() const {
    return layout().fontSize;
}

int TextBlock::lineCount() const {
    return layout().lineCount;
}

Vec2 TextBlock::endPosition(const Rect& box, TextVerticalAlign verticalAlign) const {
    return originIn(box, layout(), format_.align, verticalAlign) + layout().end;
}

void TextBlock::draw(Canvas& canvas, const Affine& transform, const Rect& box,
                     TextVerticalAlign verticalAlign, const TextPaint& paint) const {
    const TextLayout& text = layout();
    if (text.marks.empty() || paint.color.a <= 0 || !isWhole(canvas, text)) {
        return;
    }
    const Affine placed =
        transform * Affine{.origin = originIn(box, text, format_.align, verticalAlign)};
    const Color fade = Color().withAlpha(paint.color.a);
    // An outline keeps its proportion to a text that had to shrink.
    const float shrinking = text.fontSize / format_.size;
    const float outline = paint.outlineWidth * shrinking;
    if (paint.shadowOffset != Vec2()) {
        drawSilhouette(canvas, placed * Affine{.origin = paint.shadowOffset * shrinking}, text,
                       outline, paint.shadowColor * fade);
    }
    if (outline > 0) {
        // The outline lies under the letters too, so it fades faster or it would show through.
        drawSilhouette(canvas, placed, text, outline, paint.outlineColor * fade * fade);
    }
    drawFace(canvas, placed, text, paint.color);
}

std::string TextBlock::stripMarkup(std::string_view text) {
    std::u32string characters = StyledText::fromMarkup(text, TextFormat().size).characters;
    std::erase(characters, StyledText::SPRITE);
    return Utf8::encode(characters);
}
