#include "platform/base/utf8.h"
#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/text/font_face.h"
#include "platform/text/markup.h"
#include "platform/text/text_block.h"
#include "support/game_test.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using TextTest = GameTest;

TextBlock makeBlock(std::string_view text, const TextFormat& format = {}) {
    TextBlock block;
    block.setText(text);
    block.setFormat(format);
    return block;
}

TEST_F(TextTest, OnlyWellFormedTagsDisappear) {
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#FF0000>a</color><size=150%>b</size><alpha=#00>c", "abc"},
        {"[c][4B7300]a[-][/c] [u]b[/u]", "a b"},
        {"a<br>b<sprite=icons/coin>", "a\nb"},
        {"[1/3] 2 < 3 <color=nothing> <size=> <b", "[1/3] 2 < 3 <color=nothing> <size=> <b"},
        {"</color></size>[-]a", "a"},
        {"\xFF<>", "\xEF\xBF\xBD<>"},
        {"<b>a</b><plain><b>b</b>[-]</plain>c<plain><i>", "a<b>b</b>[-]c<i>"},
    };
    for (const auto& [marked, seen] : cases) {
        EXPECT_EQ(TextBlock::stripMarkup(marked), seen);
    }
}

TEST_F(TextTest, APlainTextShowsAsItStandsAmongTags) {
    for (const char* typed : {"<b>Ann</b>", "[FF0000]x[-]", "</plain><b>y", "<plain>", ""}) {
        EXPECT_EQ(TextBlock::stripMarkup("<b>" + StyledText::asPlain(typed) + "</b>"), typed);
    }
}

TEST_F(TextTest, TagsNestAndTheTwoMarkupsTreatTheLabelsColourDifferently) {
    const auto styles =
        StyledText::fromMarkup("[FF0000]a[c]b[/c]<color=#00FF00><size=64>c</size></color>d[-]"
                               "<alpha=#00>e",
                               32)
            .styles;
    const Color red{1, 0, 0, 1};
    EXPECT_EQ(styles[0], (CharacterStyle{.color = red}));
    EXPECT_EQ(styles[1], (CharacterStyle{.color = red, .replacesColor = true}));
    EXPECT_EQ(styles[2],
              (CharacterStyle{.scale = 2, .color = {0, 1, 0, 1}, .replacesColor = true}));
    EXPECT_EQ(styles[3], styles[0]);
    EXPECT_EQ(styles[4].color, Color().withAlpha(0));
}

TEST_F(TextTest, LinesBreakWhereEachScriptAllows) {
    const struct {
        const char* text;
        const char* widestLine;
        int lines;
    } cases[] = {
        {"merge items now", "merge items", 2}, {"one\n\ntwo\n", "one", 4},
        {"Привет, мир", "Привет,", 2},         {"合并物品来升级", "合并物", 3},
        {"가나 다라마", "다라마", 2},          {"mmmmm", "mm", 3},
    };
    for (const auto& [text, widestLine, lines] : cases) {
        const float width = makeBlock(widestLine).size().x;
        const TextBlock block = makeBlock(text, {.room = {width, 0}});
        EXPECT_EQ(block.lineCount(), lines) << text;
        EXPECT_NEAR(block.size().x, width, 0.01) << text;
    }
}

TEST_F(TextTest, AShortLastLineIsEvenedOut) {
    // The long vowel mark never begins a line, and a word in katakana goes down whole with it.
    for (const char* tooLong : {"すぐにエネルギ", "すぐにエネ"}) {
        const float kanaWidth = makeBlock(tooLong).size().x;
        const TextBlock kana = makeBlock("すぐにエネルギー", {.room = {kanaWidth, 0}});
        EXPECT_EQ(kana.lineCount(), 2) << tooLong;
        EXPECT_NEAR(kana.size().x, makeBlock("エネルギー").size().x, 0.01) << tooLong;
    }

    // A count by itself on the last line takes the word before it along.
    const float titleWidth = makeBlock("Видео с наградой").size().x;
    const TextBlock title = makeBlock("Видео с наградой 1/5", {.room = {titleWidth, 0}});
    EXPECT_EQ(title.lineCount(), 2);
    EXPECT_NEAR(title.size().x, makeBlock("наградой 1/5").size().x, 0.01);

    // A last line of one character and its full stop is evened out with the line above it.
    const float width = makeBlock("每2分钟恢复1点体").size().x;
    const TextBlock sentence = makeBlock("每2分钟恢复1点体力。", {.room = {width, 0}});
    EXPECT_EQ(sentence.lineCount(), 2);
    EXPECT_LT(sentence.size().x, width * 0.8f);

    // Evened out too where the line above could give its last characters instead.
    const float updateWidth = makeBlock("新しいバージョンの準備ができました。今すぐ").size().x;
    const TextBlock update =
        makeBlock("新しいバージョンの準備ができました。今すぐ更新！", {.room = {updateWidth, 0}});
    EXPECT_EQ(update.lineCount(), 2);
    EXPECT_LT(update.size().x, updateWidth * 0.9f);
}

TEST_F(TextTest, AJapaneseLineEndsBetweenPhrases) {
    const struct {
        const char* text;
        const char* room;
        const char* widestLine;
        int lines;
    } cases[] = {
        // A verb keeps its ending, and a word its particle.
        {"あとクリスタルを50個使うと還元を受けられます", "あとクリスタルを50個使うと還元を受",
         "あとクリスタルを50個使うと還元を", 2},
        {"イベント中に使ったクリスタルはすべてカウントされ、その一部が戻ってきます！",
         "クリスタルはすべてカウントさ", "カウントされ、その一部が", 4},
        {"まだ誰も来ていません。", "まだ誰も来ていませ", "来ていません。", 2},
        // The polite お begins the word that it stands before.
        {"物語の節目！このパックでお祝いしよう。", "物語の節目！このパックでお祝",
         "物語の節目！このパックで", 2},
        {"プレゼントが届いたときにお知らせしましょうか？", "プレゼントが届いたときにお知",
         "プレゼントが届いたときに", 2},
        // A phrase longer than the line ends where the standard lets it, and shrinks nothing.
        {"ありがとうございます", "ありがとう", "ありがとう", 2},
    };
    for (const auto& [text, room, widestLine, lines] : cases) {
        const TextBlock block =
            makeBlock(text, {.room = {makeBlock(room).size().x, 0}, .shrinkToFit = true});
        EXPECT_EQ(block.lineCount(), lines) << text;
        EXPECT_NEAR(block.size().x, makeBlock(widestLine).size().x, 0.01) << text;
        EXPECT_EQ(block.fittedFontSize(), TextFormat{}.size) << text;
    }
}

TEST_F(TextTest,
       AChineseOrJapaneseParagraphEndsOnMoreThanTwoCharactersWhereTheLineAboveCanGiveThem) {
    const struct {
        const char* text;
        const char* firstLine;
        const char* lastLine;
        int lines;
    } cases[] = {
        // The full stop never begins a line, so the character before it goes down along.
        {"你可以加速开启，或者等它自己完成。", "你可以加速", "完成。", 4},
        {"我们的小店终于开张了。", "我们的", "张了。", 4},
        // A phrase longer than the line still leaves three characters on the last one.
        {"来ていません。", "来ていませ", "せん。", 2},
        // A line above of one character has none to give.
        {"完成", "完", "成", 2},
        // Latin words keep their breaks.
        {"Tap the bag to open it", "Tap the bag to open", "it", 2},
    };
    for (const auto& [text, firstLine, lastLine, lines] : cases) {
        const TextFormat format{.room = {makeBlock(firstLine).size().x, 0},
                                .align = TextAlign::Left};
        const TextBlock block = makeBlock(text, format);
        EXPECT_EQ(block.lineCount(), lines) << text;
        const Rect box{{0, 0}, format.room};
        EXPECT_NEAR(block.endPosition(box, TextVerticalAlign::Top).x, makeBlock(lastLine).size().x,
                    0.01)
            << text;
    }
}

TEST_F(TextTest, ShrinkingFitsTheRoomWithoutCuttingAWord) {
    const TextFormat format{.size = 60, .room = {200, 150}, .shrinkToFit = true};
    EXPECT_EQ(makeBlock("Go", format).fittedFontSize(), 60);
    EXPECT_EQ(makeBlock("Congratulations", format).lineCount(), 1);

    const TextBlock block = makeBlock("Tap to produce items and merge them to upgrade", format);
    EXPECT_LE(block.size().x, 200);
    EXPECT_LE(block.size().y, 150);
    EXPECT_GT(block.fittedFontSize(), 20);
}

TEST_F(TextTest, ATagInsideAWordMovesNothing) {
    EXPECT_EQ(makeBlock("AVfi<alpha=#00>AV").size(), makeBlock("AVfiAV").size());
    EXPECT_EQ(makeBlock("A<alpha=#00>V").size(), makeBlock("AV").size());
}

TEST_F(TextTest, EveryScriptAndEmojiFindsAFont) {
    for (const char32_t character : Utf8::decode("Aßğ’Ж合ア한😀❤★")) {
        EXPECT_TRUE(Font::standard()->faceFor(character).hasCharacter(character))
            << Utf8::encode(character);
    }
}

TEST_F(TextTest, AFontOpenedWhenNeededReadsItsFileOnlyAtTheFirstLookUp) {
    std::string pattern = std::filesystem::temp_directory_path() / "fonts-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const Ref<Font> font = Font::openWhenNeeded(folder / "later.ttf", {});
    const Ref<Font> notAFont = Font::openWhenNeeded(folder / "notes.ttf", {});
    // Neither file is there yet when the fonts are made.
    std::filesystem::copy_file(Font::standard()->path(), folder / "later.ttf");
    std::ofstream(folder / "notes.ttf") << "no font";

    EXPECT_TRUE(font->hasCharacter(U'a'));
    EXPECT_TRUE(font->face().hasCharacter(U'a'));
    EXPECT_FALSE(notAFont->hasCharacter(U'a'));
    EXPECT_FALSE(notAFont->hasCharacter(U'b'));
    EXPECT_EQ(takeErrors().size(), 1u);
    EXPECT_THROW(notAFont->face(), std::runtime_error);
    std::filesystem::remove_all(folder);
}

TEST_F(TextTest, RussianAndUkrainianTextsTakeAFaceWithTheRussianFormsOfCyrillic) {
    const Ref<Font> font = Font::standard();
    const FontFace* comfortaa = &font->face();
    const auto facesOf = [&](std::string_view text) {
        std::vector<const FontFace*> faces;
        for (const char32_t character : Utf8::decode(text)) {
            faces.push_back(&font->faceFor(character));
        }
        return faces;
    };
    // Its д, т, л, и and п are Bulgarian's; the whole text goes over, digits and signs too.
    for (const char* language : {"ru", "uk"}) {
        Font::setLanguage(language);
        const std::vector<const FontFace*> faces = facesOf("Рада: 5!");
        EXPECT_NE(faces.front(), comfortaa) << language;
        EXPECT_EQ(std::ranges::count(faces, faces.front()), std::ssize(faces)) << language;
    }
    for (const char* language : {"bg", "en"}) {
        Font::setLanguage(language);
        EXPECT_EQ(facesOf("Рада: 5!"), std::vector(8, comfortaa)) << language;
    }
}

TEST_F(TextTest, AKeptLayoutServesOnlyItsOwnWordsAndFormatWithTheFontsAsTheyStand) {
    Font::setLanguage("bg");
    const float bulgarian = makeBlock("Рада: 5!").size().x;
    EXPECT_EQ(makeBlock("Рада: 5!").size().x, bulgarian);
    EXPECT_GT(makeBlock("Рада: 5!", {.size = 64}).size().x, 1.5f * bulgarian);
    EXPECT_GT(makeBlock("Рада: 5!!").size().x, bulgarian);
    // Russian takes another face for the same letters.
    Font::setLanguage("ru");
    EXPECT_NE(makeBlock("Рада: 5!").size().x, bulgarian);
    Font::setLanguage("bg");
    EXPECT_EQ(makeBlock("Рада: 5!").size().x, bulgarian);
    Font::setLanguage("en");
}

TEST_F(TextTest, ATextWhoseNewLettersAreOnTheirWayShowsWholeOrNotAtAll) {
    // The atlas takes its pages in the first frame of all, and starts over to do so: that frame
    // comes first here, so that it passes alone as after other tests.
    Canvas().begin({400, 100});
    Atlas::instance().clear();
    // Drawn as the window is, which leaves out the pictures still on their way, where a pop-up
    // that opens lets its new ones be late.
    Canvas window(Canvas::LatePictures::LeftOut);
    const auto drawnQuads = [&window](const TextBlock& block) {
        Atlas::instance().allowLateness();
        window.begin({400, 100});
        block.draw(window, {}, {{0, 0}, {400, 100}}, TextVerticalAlign::Middle, {});
        Renderer::drawToImage(window);
        return window.vertices().size() / 4;
    };
    const auto drawnOnceArrived = [&drawnQuads](const TextBlock& block) {
        for (int frame = 0; Atlas::instance().isCatchingUp(); ++frame) {
            EXPECT_LT(frame, 1000) << "its letters never arrived";
            EXPECT_EQ(drawnQuads(block), 0u) << "a part of the text showed";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return drawnQuads(block);
    };

    EXPECT_EQ(drawnQuads(makeBlock("aily")), 0u);
    EXPECT_EQ(drawnOnceArrived(makeBlock("aily")), 4u);
    // Its other letters are there already, shown by another text.
    EXPECT_EQ(drawnQuads(makeBlock("Daily")), 0u) << "it showed without its capital";
    EXPECT_EQ(drawnOnceArrived(makeBlock("Daily")), 5u);
}

} // namespace
