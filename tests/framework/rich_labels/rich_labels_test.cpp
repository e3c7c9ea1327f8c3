/*
 * Follows text from its emoji markup to the glyphs that draw it. The database replaces names
 * between colons, the utilities split a string into code points, and the loading task connects
 * both emoji and fallback fonts to translations and labels. The last test awaits that task before
 * it uses either of them.
 */
#include "core/loading/loading_task.h"
#include "core/text/translation.h"
#include "framework/rich_labels/emoji_utilities.h"
#include "framework/rich_labels/rich_labels_manager.h"
#include "framework/rich_labels/ui_rich_label.h"
#include "platform/scene/stage.h"
#include "support/game_test.h"

namespace {

using RichLabelsTest = GameTest;
using Letters = std::vector<std::string>;

TEST_F(RichLabelsTest, MarkupIsReplacedInOneScan) {
    // Of two entries with one name the later wins. Output is not scanned again, so ":b_2:" becomes
    // ":a:" and stays so.
    const EmojiDatabase database({{"a", "old"}, {"a", "⚡"}, {"b_2", ":a:"}, {"", "x"}, {"c", ""}});
    const std::pair<const char*, const char*> cases[] = {
        {"<size=150%>5:a:</size>", "<size=150%>5⚡</size>"},
        {":a::a: ::a: :b_2:", "⚡⚡ :⚡ :a:"},
        {":A: :: 10:30 :a", ":A: :: 10:30 :a"},
    };
    for (const auto& [text, replaced] : cases) {
        EXPECT_EQ(database.replaceEmoji(text), replaced);
    }
    EXPECT_FALSE(hasLogged("missing"));
    // A known name with an empty symbol is reported and left alone. Its closing colon is used up,
    // so ":a:" is not found in the rest.
    EXPECT_EQ(database.replaceEmoji(":c:a:"), ":c:a:");
    EXPECT_TRUE(hasLogged("Emoji symbol is missing :c:"));
}

TEST_F(RichLabelsTest, EveryCodePointIsOneLetterAndOnlyTheHighOnesAreEmoji) {
    using namespace EmojiUtilities;
    // Five code points: a variation selector is a letter of its own, and a high code point such as
    // the clef is not yet an emoji.
    const std::string text = "a\U0001D11E\U0001F600\u2764\uFE0F";
    EXPECT_EQ(splitIntoCharsSimple(text),
              (Letters{"a", "\U0001D11E", "\U0001F600", "\u2764", "\uFE0F"}));
    EXPECT_EQ(getEmojisInSting(text), Letters{"\U0001F600"});
    EXPECT_TRUE(containsEmojiOnly(""));
    // Spaces and exclamation marks do not count against an emoji-only text, but a question mark
    // does.
    EXPECT_TRUE(containsEmojiOnly("\U0001F600 !"));
    EXPECT_FALSE(containsEmojiOnly("\U0001F600?"));
}

TEST_F(RichLabelsTest, LoadingSetsUpEmojiAndFallbackFonts) {
    await(LoadingTasksExtensions::executeTask(
        RichLabelsManager::Instance().getLoadingTask({FallbackFonts::defaultFontsCJK()})));
    EXPECT_EQ(Translation::_(std::string("5:high_voltage:")), "5⚡");
    // A name that fills a text shows as the player typed it.
    EXPECT_EQ(Translation::_(":high_voltage: {name}", {{"name", ":high_voltage:"}}),
              "⚡ :high_voltage:");
    const auto label = Stage::createObject<UIRichLabel>("label");
    label->setText("7:high_voltage:");
    // The label keeps the raw text; only the visible text has the symbol.
    EXPECT_EQ(label->text(), "7:high_voltage:");
    EXPECT_EQ(label->visibleText(), "7⚡");

    // Every face that the sets name ships with the game.
    EXPECT_FALSE(hasLogged("Font from set not found"));
    // Repeated letters count once, so three are looked up. The first font lacks two of them, and
    // the next is asked only for those two and lacks one.
    const FontReport report =
        await(FallbackFontManager::getFallbackStatistics(Font::standard(), "\u0E01a合a"));
    ASSERT_EQ(report.fallbackStatistics.size(), 2u);
    EXPECT_EQ(report.fallbackStatistics[0].toString(), "Comfortaa-Bold: Missing 2/3");
    EXPECT_EQ(report.fallbackStatistics[1].toString(), "NotoSansCJK-Bold: Missing 1/2");
    EXPECT_EQ(report.missingGlyphs, "\u0E01");
}

} // namespace
