#pragma once

#include "platform/text/text_block.h"
#include "platform/ui/widget.h"

#include <string>
#include <string_view>

/// Draws a text. A side that nobody has set follows the text; within the sides that are set, the
/// text wraps and shrinks to fit.
class Label : public Widget {
public:
    /// Gives the text for a key. Setting it, as on a change of language, translates every label
    /// that shows a key anew.
    static void setTranslator(std::string (*translator)(std::string_view key));
    static std::string translate(std::string_view key);

    const std::string& text() const { return block_.text(); }
    /// Shows the text as it is.
    virtual void setText(std::string_view text);
    /// Shows the translation of a key, and follows the language.
    void setTextKey(std::string_view key);
    /// The key shown, or the empty text.
    const std::string& textKey() const { return key_; }

    /// The largest size; a text that does not fit is drawn smaller.
    float fontSize() const { return block_.format().size; }
    void setFontSize(float size);
    void setAlign(Pivot align);
    /// Off for what a player typed, so that it cannot carry tags.
    void setMarkup(bool markup);
    /// The label itself keeps the room, the shrinking and the alignment.
    void setFormat(const TextFormat& format);
    Color outlineColor() const { return paint_.outlineColor; }
    void setOutlineColor(Color color) { paint_.outlineColor = color; }
    void setOutlineWidth(float width) { paint_.outlineWidth = width; }
    /// The extent of the printed lines.
    Vec2 printedSize() const { return block_.size(); }
    const TextBlock& block() const { return block_; }

    std::string visibleText() const override;
    void configure(const Attributes& attributes) override;
    void layOut() override;
    void draw(Canvas& canvas) override;

protected:
    Vec2 naturalSize(Vec2 fixed) override;
    void drawBlock(Canvas& canvas, const TextBlock& block, Color color) const;
    TextVerticalAlign verticalAlign() const;

private:
    void configureFormat(const Attributes& attributes);
    void configureEffects(const Attributes& attributes);

    TextBlock block_;
    TextPaint paint_;
    std::string key_;
    int translatorRevision_ = 0;
    float maxWidth_ = 0;
    Pivot align_ = Pivot::Center;
    bool shrinks_ = true;
};
