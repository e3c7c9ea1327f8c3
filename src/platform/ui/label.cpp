/*
 * Fits a text block into a widget: `naturalSize` hands the block its room and alignment, and
 * `draw` paints it with the label's outline and shadow. Changes to the text, format or alignment
 * take the size anew. A label that shows a key remembers the translator revision it was translated
 * under, and `layOut` translates it again when that is out of date.
 */
#include "platform/ui/label.h"

#include "platform/scene/layouts.h"
#include "platform/scene/stage.h"
#include "platform/text/font.h"

REGISTER_ELEMENT(Label, "label");

namespace {

std::string (*currentTranslator)(std::string_view) = nullptr;
int currentTranslatorRevision = 0;

TextAlign horizontalAlign(Pivot align) {
    const float x = pivotFraction(align).x;
    return x == 0 ? TextAlign::Left : x == 1 ? TextAlign::Right : TextAlign::Center;
}

} // namespace

void Label::setTranslator(std::string (*translator)(std::string_view key)) {
    currentTranslator = translator;
    // Counting calls rather than comparing functions makes setting the same translator again count
    // as a change of language.
    ++currentTranslatorRevision;
    // Every label that shows a key takes the new text as it is next laid out.
    for (const Ref<SceneObject>& root : Stage::roots()) {
        root->noteLayoutChange();
    }
}

std::string Label::translate(std::string_view key) {
    // Without a translator the key itself is shown, and an empty key stays empty without asking
    // the translator.
    return currentTranslator && !key.empty() ? currentTranslator(key) : std::string(key);
}

void Label::setText(std::string_view text) {
    block_.setText(text);
    // A plain text must not be replaced at the next change of language.
    key_.clear();
    takeSize();
}

void Label::setTextKey(std::string_view key) {
    // The view may point into `key_` itself, as when `layOut` calls this, and `setText` clears
    // that. For the same reason the key is stored only afterwards.
    std::string kept(key);
    setText(translate(kept));
    key_ = std::move(kept);
    translatorRevision_ = currentTranslatorRevision;
}

void Label::setFontSize(float size) {
    TextFormat format = block_.format();
    format.size = size;
    setFormat(format);
}

void Label::setAlign(Pivot align) {
    align_ = align;
    takeSize();
}

void Label::setMarkup(bool markup) {
    TextFormat format = block_.format();
    format.markup = markup;
    setFormat(format);
}

void Label::setFormat(const TextFormat& format) {
    block_.setFormat(format);
    takeSize();
}

// A side of zero is free. With `fixed` {0, 40} and a maximum width of 300, the room is {300, 40}.
// Room, shrinking and alignment from `setFormat` are overwritten here.
Vec2 Label::naturalSize(Vec2 fixed) {
    TextFormat format = block_.format();
    format.room = {fixed.x > 0 ? fixed.x : maxWidth_, fixed.y};
    format.shrinkToFit = shrinks_ && format.room != Vec2{};
    format.align = horizontalAlign(align_);
    block_.setFormat(format);
    // Measuring shapes the text, which can wait when the answer is not needed.
    return fixed.x > 0 && fixed.y > 0 ? fixed : block_.size();
}

std::string Label::visibleText() const {
    return block_.format().markup ? TextBlock::stripMarkup(text()) : text();
}

void Label::configure(const Attributes& attributes) {
    configureFormat(attributes);
    configureEffects(attributes);
    attributes.read("align", align_);
    attributes.read("maxWidth", maxWidth_);
    attributes.read("shrink", shrinks_);
    Widget::configure(attributes);

    // The text comes last, when the format and limits are known. A key that is not empty wins over
    // `raw`; an empty one counts only without it, so raw "Hi" with an empty key shows "Hi".
    const auto raw = attributes.get<std::string>("raw");
    const auto key = attributes.get<std::string>("text");
    if (key && (!raw || !key->empty())) {
        setTextKey(*key);
    } else if (raw) {
        setText(*raw);
    }
}

void Label::configureFormat(const Attributes& attributes) {
    // Works on a copy of the current format, so settings without an attribute keep their values.
    TextFormat format = block_.format();
    attributes.read("fontSize", format.size);
    attributes.read("minFontSize", format.minSize);
    attributes.read("bold", format.bold);
    attributes.read("italic", format.italic);
    attributes.read("wrap", format.wrap);
    attributes.read("maxLines", format.maxLines);
    attributes.read("lineSpacing", format.lineSpacing);
    attributes.read("letterSpacing", format.letterSpacing);
    attributes.read("markup", format.markup);
    if (const Attribute* font = attributes.find("font")) {
        format.font = Font::find(font->value);
        if (!format.font) {
            font->fail("is not a font");
        }
    }
    // Goes straight to the block, without the `takeSize` of `setFormat`, as `configure` has yet to
    // read the alignment and the limits.
    block_.setFormat(format);
}

void Label::configureEffects(const Attributes& attributes) {
    if (const Attribute* outline = attributes.find("outline")) {
        const std::vector<Attribute> words = outline->words();
        if (words.size() != 1 && words.size() != 2) {
            outline->fail("is not \"width colour\"");
        }
        // The colour is optional in both effects; left out, the present one stays.
        parseAttribute(words[0], paint_.outlineWidth);
        if (words.size() == 2) {
            parseAttribute(words[1], paint_.outlineColor);
        }
    }
    if (const Attribute* shadow = attributes.find("shadow")) {
        const std::vector<Attribute> words = shadow->words();
        if (words.size() != 2 && words.size() != 3) {
            shadow->fail("is not \"x y colour\"");
        }
        parseAttribute(words[0], paint_.shadowOffset.x);
        parseAttribute(words[1], paint_.shadowOffset.y);
        if (words.size() == 3) {
            parseAttribute(words[2], paint_.shadowColor);
        }
    }
}

void Label::layOut() {
    // Translated before the base class lays out, so that it works with the new text.
    if (!key_.empty() && translatorRevision_ != currentTranslatorRevision) {
        setTextKey(key_);
    }
    Widget::layOut();
}

void Label::draw(Canvas& canvas) {
    drawBlock(canvas, block_, drawColor());
}

void Label::drawBlock(Canvas& canvas, const TextBlock& block, Color color) const {
    // Outline and shadow come from the label, whichever block is drawn; only the colour is the
    // caller's.
    TextPaint paint = paint_;
    paint.color = color;
    block.draw(canvas, worldTransform(), rect(), verticalAlign(), paint);
}

TextVerticalAlign Label::verticalAlign() const {
    const float y = pivotFraction(align_).y;
    return y == 0   ? TextVerticalAlign::Bottom
           : y == 1 ? TextVerticalAlign::Top
                    : TextVerticalAlign::Middle;
}
