#include "platform/text/text_layout.h"

#include "platform/base/log.h"
#include "platform/render/sprite.h"
#include "platform/text/font_face.h"
#include "platform/text/text_block.h"

#include <linebreak.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// In ems, and the same for every font, so that a fallback glyph never moves its line.
constexpr float ASCENT = 0.95f;
constexpr float DESCENT = 0.22f;
constexpr float LINE_MIDDLE = (ASCENT - DESCENT) / 2;
constexpr float SPRITE_HEIGHT = 1.1f;
constexpr float SPRITE_MARGIN = 0.04f;
constexpr float STROKE_THICKNESS = 0.07f;
constexpr float UNDERLINE_HEIGHT = -0.14f;
constexpr float STRIKETHROUGH_HEIGHT = 0.32f;

/// A box that was sized to a text must still hold it after rounding.
constexpr float FIT_TOLERANCE = 0.01f;
constexpr float SHRINK_STEP = 0.96f;
/// A last line of no more characters than this is evened out with the lines above it.
constexpr int ORPHAN_CHARACTERS = 3;
/// A Chinese or Japanese paragraph ends on no fewer characters than this while the line above can
/// give some of its own.
constexpr int LAST_LINE_CHARACTERS = 3;

bool isSpace(char32_t c) {
    return c <= ' ' || c == 0x3000;
}

bool isHangul(char32_t c) {
    return c >= 0xAC00 && c <= 0xD7A3;
}

/// Chinese and Japanese letters, written without spaces between words.
bool isHanOrKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}

/// Chinese, Japanese and Korean letters and their punctuation, which leave a line's end ragged.
bool isCjk(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || isHangul(c);
}

/// Small kana, the long vowel mark and the iteration marks, which Japanese never begins a line
/// with, though the standard's loose rule allows it.
bool isJapaneseNonStarter(char32_t c) {
    constexpr std::u32string_view SMALL_KANA = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
    return SMALL_KANA.find(c) != std::u32string_view::npos || (c >= 0x31F0 && c <= 0x31FF) ||
           c == 0x30FC || c == 0x3005 || c == 0x309D || c == 0x309E || c == 0x30FD || c == 0x30FE;
}

/// Digits and the signs that make a count, a time or a share of them.
bool isFigurePart(char32_t c) {
    return (c >= '0' && c <= '9') ||
           std::u32string_view(U"/:%+-.,").find(c) != std::u32string_view::npos;
}

/// Letters of a word in katakana, in which a line ends no more than within an English one: a title
/// such as "ギフトラッシュ" goes down whole. The middle dot between two words lets it end there.
bool isKatakanaLetter(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30FF && c != 0x30FB) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}

bool isHiragana(char32_t c) {
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x309D && c <= 0x309F);
}

bool isKana(char32_t c) {
    return (c >= 0x3041 && c <= 0x30FF && c != 0x30FB) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}

/// A letter or a digit of any script, as opposed to punctuation, a space or a symbol.
bool isLetterOrDigit(char32_t c) {
    return (isHanOrKana(c) && c != 0x30FB) || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z') || (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
           (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0xC0 && c <= 0x24F);
}

bool isPolitePrefix(std::u32string_view characters, size_t i) {
    return (characters[i] == U'お' || characters[i] == U'ご') && i + 1 < characters.size() &&
           characters[i + 1] >= 0x3400 && characters[i + 1] <= 0x9FFF;
}

/// Whether, in Japanese, the characters at `i` and after it belong to one phrase. A phrase is a
/// word in kanji, katakana, Latin letters or digits, with the hiragana that follow it: its ending
/// and its particle, as the "され" of "カウントされ" or the "を" of "クリスタルを". It ends where
/// hiragana meet another script, or at punctuation; the polite "お" and "ご" begin the word
/// that they stand before ("ときに|お知らせ").
bool continuesPhrase(std::u32string_view characters, size_t i) {
    const char32_t before = characters[i];
    const char32_t after = characters[i + 1];
    if (!isLetterOrDigit(before) || !isLetterOrDigit(after)) {
        return false;
    }
    if (isPolitePrefix(characters, i)) {
        return true;
    }
    if (isPolitePrefix(characters, i + 1)) {
        return !isHiragana(before);
    }
    return isHiragana(after) || !isHiragana(before);
}

/// Joiners, variation selectors and combining accents stay in the font of what they follow.
bool continuesCharacter(char32_t c) {
    return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x300 && c <= 0x36F);
}

/// A text shaped at a size of one em, from which it is laid out at any size.
struct ShapedText {
    /// A glyph or a sprite.
    struct Piece {
        size_t character;
        const Glyph* glyph;
        Ref<Sprite> sprite;
        Rect box;
        float advance;
    };

    ShapedText(StyledText styled, const Font& font) : text(std::move(styled)) {
        advances.resize(text.characters.size());
        for (size_t start = 0; start < advances.size();) {
            start = shapeFrom(start, font);
        }
        findBreaks();
    }

    StyledText text;
    std::vector<Piece> pieces;
    /// For each character: its width in ems of the text's size, and whether a line may end after
    /// it.
    std::vector<float> advances;
    std::string breaks;
    /// For each character: whether a line that may end after it ends a phrase there. Only in
    /// Japanese do the two differ.
    std::vector<bool> phraseEnds;

private:
    /// Shapes one sprite or one run in a single face, and returns where the next begins.
    size_t shapeFrom(size_t start, const Font& font) {
        const std::u32string& characters = text.characters;
        if (characters[start] < ' ') {
            return start + 1;
        }
        if (isSprite(characters[start])) {
            addSprite(start);
            return start + 1;
        }
        FontFace& face = font.faceFor(characters[start]);
        const auto continuesRun = [&](char32_t c) {
            return continuesCharacter(c) || (c >= ' ' && !isSprite(c) && &font.faceFor(c) == &face);
        };
        size_t end = start + 1;
        while (end < characters.size() && continuesRun(characters[end])) {
            ++end;
        }
        for (const ShapedGlyph& shaped : face.shape({&characters[start], end - start})) {
            add({start + shaped.character,
                 shaped.glyph,
                 {},
                 shaped.glyph->box.moved(shaped.offset),
                 shaped.advance});
        }
        return end;
    }

    static bool isSprite(char32_t c) { return c == StyledText::SPRITE || Font::characterSprite(c); }

    void addSprite(size_t index) {
        const char32_t c = text.characters[index];
        const std::string& name =
            c == StyledText::SPRITE ? text.spriteNames[spritesTaken_++] : *Font::characterSprite(c);
        const Ref<Sprite> sprite = Sprite::find(name);
        if (!sprite) {
            Log::error("[Text] There is no sprite \"{}\"", name);
            return;
        }
        const Vec2 size = sprite->size() * (SPRITE_HEIGHT / sprite->size().y);
        add({index, nullptr, sprite, Rect::around({SPRITE_MARGIN + size.x / 2, LINE_MIDDLE}, size),
             size.x + 2 * SPRITE_MARGIN});
    }

    void add(Piece piece) {
        advances[piece.character] += piece.advance * text.styles[piece.character].scale;
        pieces.push_back(std::move(piece));
    }

    void findBreaks() {
        [[maybe_unused]] static const bool isReady = (init_linebreak(), true);
        breaks.resize(advances.size());
        if (!breaks.empty()) {
            set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.characters.data()),
                                 breaks.size(), nullptr, breaks.data());
        }
        // The standard lets a line end within a Korean or a katakana word, which readers dislike.
        for (size_t i = 1; i < breaks.size(); ++i) {
            const char32_t before = text.characters[i - 1];
            const char32_t after = text.characters[i];
            const bool isInWord = (isHangul(before) && isHangul(after)) ||
                                  (isKatakanaLetter(before) && isKatakanaLetter(after));
            if ((isInWord || isJapaneseNonStarter(after)) &&
                breaks[i - 1] == LINEBREAK_ALLOWBREAK) {
                breaks[i - 1] = LINEBREAK_NOBREAK;
            }
        }
        // Japanese leaves no space between its words, and the standard lets a line end between
        // any two of its letters. A reader expects it to end between phrases, and a line that has
        // no such place ends where the standard lets it.
        const bool isJapanese = std::ranges::any_of(text.characters, isKana);
        phraseEnds.resize(breaks.size());
        for (size_t i = 0; i < breaks.size(); ++i) {
            phraseEnds[i] =
                breaks[i] == LINEBREAK_ALLOWBREAK &&
                !(isJapanese && i + 1 < breaks.size() && continuesPhrase(text.characters, i));
        }
    }

    size_t spritesTaken_ = 0;
};

/// A shaped text cut into lines at one size.
class Lines {
public:
    struct Line {
        size_t start = 0;
        size_t end = 0;
        /// Without the spaces at its end.
        float width = 0;
        /// The largest font size on it.
        float em = 0;
    };

    /// Wraps at `wrapWidth`, or at the room's width if none is given.
    Lines(const ShapedText& shaped, const TextFormat& format, float fontSize, float wrapWidth = -1)
        : shaped_(&shaped), format_(&format), fontSize_(fontSize),
          wrapWidth_(wrapWidth < 0 ? format.room.x : wrapWidth) {
        const std::u32string& characters = shaped.text.characters;
        for (size_t start = 0; start < characters.size(); start = ends_.back()) {
            ends_.push_back(endOfLine(start));
        }
        layOut();
    }

    /// Lets each paragraph's last line take characters from the line above where it holds only a
    /// Chinese or Japanese character or two, which evening out could not mend.
    void fillLastLines() {
        const std::u32string& characters = shaped_->text.characters;
        bool isChanged = false;
        for (size_t i = 1; i < ends_.size(); ++i) {
            if (ends_[i] == characters.size() || characters[ends_[i] - 1] == '\n') {
                const size_t end = fillLastLine(i > 1 ? ends_[i - 2] : 0, ends_[i - 1], ends_[i]);
                isChanged |= end != std::exchange(ends_[i - 1], end);
            }
        }
        if (isChanged) {
            layOut();
        }
    }

    float fontSize() const { return fontSize_; }

    bool fitRoom() const {
        const auto fits = [](float length, float room) {
            return room <= 0 || length <= room + FIT_TOLERANCE;
        };
        return !cutsWord_ && fits(size.x, format_->room.x) && fits(size.y, format_->room.y) &&
               (format_->maxLines <= 0 || int(lines.size()) <= format_->maxLines);
    }

    bool cutsWord() const { return cutsWord_; }

    /// Whether the last of several lines holds a Chinese, Japanese or Korean character or two, or
    /// a figure by itself such as the "1/5" after a title, and wrapping, not a line break, put
    /// them there.
    bool endsInOrphan() const {
        const std::u32string& characters = shaped_->text.characters;
        if (lines.size() < 2 || characters[lines.back().start - 1] == '\n') {
            return false;
        }
        int count = 0;
        bool isCjkLine = false;
        bool isFigure = true;
        for (size_t i = lines.back().start; i < lines.back().end; ++i) {
            count += !isSpace(characters[i]);
            isCjkLine |= isCjk(characters[i]);
            isFigure &= isSpace(characters[i]) || isFigurePart(characters[i]);
        }
        return (isCjkLine || isFigure) && count <= ORPHAN_CHARACTERS;
    }

    std::vector<Line> lines;
    Vec2 size;

private:
    float advanceOf(size_t index) const {
        const float ems = shaped_->advances[index];
        return ems > 0 ? ems * fontSize_ + format_->letterSpacing : 0;
    }

    int countCharacters(size_t start, size_t end) const {
        const std::u32string& characters = shaped_->text.characters;
        return int(std::count_if(characters.begin() + ptrdiff_t(start),
                                 characters.begin() + ptrdiff_t(end),
                                 [](char32_t c) { return !isSpace(c); }));
    }

    /// Without the spaces at its end.
    float widthOf(size_t start, size_t end) const {
        const std::u32string& characters = shaped_->text.characters;
        while (end > start && isSpace(characters[end - 1])) {
            --end;
        }
        float width = 0;
        for (size_t i = start; i < end; ++i) {
            width += advanceOf(i);
        }
        return width;
    }

    /// Where the line from `start` to `end` should end so that the paragraph's last line, from
    /// `end` to `paragraphEnd`, does not hold a Chinese or Japanese character or two by itself:
    /// the line gives it the fewest of its own characters that make it long enough, cut where a
    /// line may end, while it still fits and the line keeps at least as many as it gives.
    size_t fillLastLine(size_t start, size_t end, size_t paragraphEnd) const {
        const std::u32string& characters = shaped_->text.characters;
        const int lastCount = countCharacters(end, paragraphEnd);
        const bool isChineseOrJapanese =
            std::any_of(characters.begin() + ptrdiff_t(end),
                        characters.begin() + ptrdiff_t(paragraphEnd), isHanOrKana);
        if (!format_->wrap || wrapWidth_ <= 0 || characters[end - 1] == '\n' ||
            !isChineseOrJapanese || lastCount >= LAST_LINE_CHARACTERS) {
            return end;
        }
        const float limit = wrapWidth_ + format_->letterSpacing + FIT_TOLERANCE;
        // Between two phrases if it can, and else where a line may end.
        for (const bool betweenPhrases : {true, false}) {
            for (size_t cut = end - 1; cut > start; --cut) {
                if (widthOf(cut, paragraphEnd) > limit) {
                    break;
                }
                const bool mayEnd = betweenPhrases
                                        ? shaped_->phraseEnds[cut - 1]
                                        : shaped_->breaks[cut - 1] == LINEBREAK_ALLOWBREAK;
                if (mayEnd && countCharacters(cut, paragraphEnd) >= LAST_LINE_CHARACTERS) {
                    if (countCharacters(start, cut) >= countCharacters(cut, end)) {
                        return cut;
                    }
                    break;
                }
            }
        }
        return end;
    }

    size_t endOfLine(size_t start) {
        const std::u32string& characters = shaped_->text.characters;
        const bool wraps = format_->wrap && wrapWidth_ > 0;
        const float limit = wrapWidth_ + format_->letterSpacing + FIT_TOLERANCE;
        size_t lastBreak = start;
        size_t lastPhraseEnd = start;
        float width = 0;
        for (size_t i = start; i < characters.size(); ++i) {
            const float advance = advanceOf(i);
            width += advance;
            if (wraps && width > limit && i > start && advance > 0 && !isSpace(characters[i])) {
                cutsWord_ |= lastBreak == start;
                if (lastPhraseEnd > start) {
                    return lastPhraseEnd;
                }
                return lastBreak > start ? lastBreak : i;
            }
            if (shaped_->breaks[i] == LINEBREAK_MUSTBREAK) {
                return i + 1;
            }
            if (shaped_->breaks[i] == LINEBREAK_ALLOWBREAK) {
                lastBreak = i + 1;
                lastPhraseEnd = shaped_->phraseEnds[i] ? i + 1 : lastPhraseEnd;
            }
        }
        return characters.size();
    }

    void layOut() {
        lines.clear();
        size = {};
        size_t start = 0;
        for (const size_t end : ends_) {
            addLine(start, end);
            start = end;
        }
        const std::u32string& characters = shaped_->text.characters;
        if (characters.empty() || characters.back() == '\n') {
            addLine(characters.size(), characters.size());
        }
    }

    void addLine(size_t start, size_t end) {
        Line line{start, end, 0, start == end ? fontSize_ : 0};
        float pen = 0;
        for (size_t i = start; i < end; ++i) {
            pen += advanceOf(i);
            if (!isSpace(shaped_->text.characters[i])) {
                line.width = pen - format_->letterSpacing;
            }
            line.em = std::max(line.em, shaped_->text.styles[i].scale * fontSize_);
        }
        size.x = std::max(size.x, line.width);
        size.y += line.em * (ASCENT + DESCENT) + (lines.empty() ? 0 : format_->lineSpacing);
        lines.push_back(line);
    }

    const ShapedText* shaped_;
    const TextFormat* format_;
    float fontSize_;
    float wrapWidth_;
    /// Where each line ends.
    std::vector<size_t> ends_;
    bool cutsWord_ = false;
};

/// Evens out a last line of a character or two, as Chinese and Japanese texts often leave, or of
/// a figure alone, by wrapping at the narrowest width that keeps the number of lines. Other Latin
/// texts keep their greedy breaks: their last word is seldom so short.
Lines withoutOrphan(const ShapedText& shaped, const TextFormat& format, Lines lines) {
    if (!format.wrap || format.room.x <= 0 || !lines.endsInOrphan()) {
        return lines;
    }
    float narrow = format.room.x / 2;
    float wide = format.room.x;
    for (int step = 0; step < 10; ++step) {
        const float middle = (narrow + wide) / 2;
        const Lines tried(shaped, format, lines.fontSize(), middle);
        (tried.lines.size() == lines.lines.size() && !tried.cutsWord() ? wide : narrow) = middle;
    }
    return wide < format.room.x ? Lines(shaped, format, lines.fontSize(), wide) : lines;
}

Lines fitLines(const ShapedText& shaped, const TextFormat& format) {
    Lines lines(shaped, format, format.size);
    const float smallest = std::max(format.minSize, 1.0f);
    while (format.shrinkToFit && !lines.fitRoom() && lines.fontSize() > smallest) {
        lines = Lines(shaped, format, std::max(smallest, lines.fontSize() * SHRINK_STEP));
    }
    lines = withoutOrphan(shaped, format, std::move(lines));
    lines.fillLastLines();
    return lines;
}

float alignedStart(TextAlign align, float width) {
    return align == TextAlign::Left ? 0 : align == TextAlign::Center ? -width / 2 : -width;
}

/// Adds a piece's marks with its pen at `pen`. Its strokes stop at `lineEnd`.
void addMarks(std::vector<TextLayout::Mark>& marks, const ShapedText::Piece& piece,
              const CharacterStyle& style, Vec2 pen, float em, float nextPenX, float lineEnd) {
    if (!piece.box.isEmpty()) {
        const Rect box{pen + piece.box.min * em, pen + piece.box.max * em};
        marks.push_back({piece.glyph, piece.sprite, box, pen.y, em, style});
    }
    for (const auto& [isDrawn, height] : {std::pair(style.underline, UNDERLINE_HEIGHT),
                                          std::pair(style.strikethrough, STRIKETHROUGH_HEIGHT)}) {
        const float bottom = pen.y + (height - STROKE_THICKNESS / 2) * em;
        const Rect box{{pen.x, bottom},
                       {std::min(nextPenX, lineEnd), bottom + STROKE_THICKNESS * em}};
        if (isDrawn && !box.isEmpty()) {
            marks.push_back({nullptr, {}, box, pen.y, em, style});
        }
    }
}

} // namespace

TextLayout::TextLayout(std::string_view text, const TextFormat& format)
    : fontRevision(Font::revision()) {
    const CharacterStyle base{.bold = format.bold, .italic = format.italic};
    const ShapedText shaped(format.markup ? StyledText::fromMarkup(text, format.size, base)
                                          : StyledText::fromPlain(text, base),
                            format.font ? *format.font : *Font::standard());
    const Lines fitted = fitLines(shaped, format);
    size = fitted.size;
    fontSize = fitted.fontSize();
    lineCount = int(fitted.lines.size());

    float top = 0;
    auto piece = shaped.pieces.begin();
    for (const Lines::Line& line : fitted.lines) {
        Vec2 pen{alignedStart(format.align, line.width), top - line.em * ASCENT};
        const float lineEnd = pen.x + line.width;
        for (; piece != shaped.pieces.end() && piece->character < line.end; ++piece) {
            const CharacterStyle& style = shaped.text.styles[piece->character];
            const float em = fontSize * style.scale;
            const float next =
                pen.x + piece->advance * em + (piece->advance > 0 ? format.letterSpacing : 0);
            addMarks(marks, *piece, style, pen, em, next, lineEnd);
            pen.x = next;
        }
        end = pen + Vec2{0, line.em * LINE_MIDDLE};
        top -= line.em * (ASCENT + DESCENT) + format.lineSpacing;
    }
}
