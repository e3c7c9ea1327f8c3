/*
 * Checks dialog phrases at three levels: the parser that turns story markup into label text, the
 * typer that reveals it letter by letter, and the viewer that runs a whole dialog. The typer is
 * taken from the viewer's own tree, so tests of either read the same label. Dialogs started
 * through start() report to ends, one flag for each finished callback. Timed tests advance the
 * clock with runFor(), so their expectations depend on the exact seconds.
 */
#include "backend/player/player.h"
#include "core/loading/loading_task.h"
#include "framework/rich_labels/rich_labels_manager.h"
#include "platform/text/text_block.h"
#include "support/economy_test.h"
#include "world/content/ser_task.h"
#include "world/content/world_game_content.h"
#include "world_view/dialogs/dialog_phrase_typer.h"
#include "world_view/dialogs/main_dialog_viewer.h"

namespace {

using Mode = MDialogPhraseParser::Mode;

class DialogsTest : public EconomyTest {
protected:
    DialogsTest() {
        // Loading is asynchronous and is awaited, so rich labels are ready before the viewer is
        // built.
        await(
            LoadingTasksExtensions::executeTask(RichLabelsManager::Instance().getLoadingTask({})));
        WorldGameContent::load();
        viewer =
            LayoutTemplate("dialogs/dialog_viewer").create<MainDialogViewer>(scene->sceneObject());
        typer = viewer->sceneObject().findInChildren<DialogPhraseTyper>();
    }

    void start(const std::vector<std::string>& texts) {
        SerDialog dialog{.id = "test"};
        for (const std::string& text : texts) {
            dialog.phrases.push_back({.text = text, .isTranslated = true, .hero = "tilda"});
        }
        viewer->startDialog(makeRef<SerTask>(), dialog,
                            [this](bool played) { ends.push_back(played); });
    }

    std::string shownMarkup() const { return typer->sceneObject().component<Label>()->text(); }

    Ref<MainDialogViewer> viewer;
    Ref<DialogPhraseTyper> typer;
    std::vector<bool> ends;
};

TEST_F(DialogsTest, MarkupBecomesColouredRunsWithTheRestHidden) {
    player().profile.petName = "Rex";
    const struct {
        const char* text;
        // Counts letters, not characters of markup. In "a *1*bc** d" three letters are a, the
        // space and b, and the rest follows a zero alpha tag. At 6 nothing is left to hide, so the
        // tag is absent. An emoji counts as one letter, and a pause bar as none: {name}|{dog}
        // gives 6 + 3 = 9.
        int visible;
        const char* markup;
    } CASES[] = {
        {"abc", 2, "<color=#667685>ab</color><alpha=#00>c"},
        {"a *1*bc** d", 3, "<color=#667685>a </color><color=#098200>b</color><alpha=#00>c d"},
        {"a *1*bc** d", 6,
         "<color=#667685>a </color><color=#098200>bc</color><color=#667685> d</color>"},
        {"*x*a*bc*3*", 4, "<color=#667685>a*bc</color>"},
        {"a\U0001F600\uFFFDb", 2, "<color=#667685>a\U0001F600</color><alpha=#00>b"},
        {"{name}|{dog}", 9, "<color=#667685>FriendRex</color>"},
        {"", 0, ""},
    };
    for (const auto& [text, visible, markup] : CASES) {
        EXPECT_EQ(MDialogPhraseParser(text, Mode::RichLabels).getFormattedPhrase(visible), markup)
            << text;
    }
    // In this mode a pause is spelled out in grey, and the colour opened before it resumes after
    // it.
    EXPECT_EQ(MDialogPhraseParser("*2*a|b", Mode::EngineText).getFullPhrase(),
              "<color=#003d82>a</color><color=grey>(pause)</color><color=#003d82>b</color>");
    // Spaces and punctuation beside an emoji do not make the phrase a text.
    EXPECT_TRUE(MDialogPhraseParser("\U0001F600 !", Mode::RichLabels).isEmojiOnly());
}

TEST_F(DialogsTest, NamesShowAsThePlayerTypedThem) {
    // The names contain tags, a pause bar and a colour mark, all of which must stay plain letters.
    player().profile.nickname = "<b>A|n*1*n</b>";
    player().profile.petName = "[c]Rex";
    const MDialogPhraseParser parser("Hi {name}, {dog}!", Mode::RichLabels);
    EXPECT_EQ(TextBlock::stripMarkup(parser.getFullPhrase()), "Hi <b>A|n*1*n</b>, [c]Rex!");
    // 3 for "Hi ", 14 for the nickname, 2 for the comma and space, 6 for the pet's name and 1 for
    // the final mark make 26.
    EXPECT_EQ(parser.getLength(), 26);
    // Letters are counted from 1. The bar inside the nickname must not hold up the typing at any
    // of them.
    for (int letter = 1; letter <= parser.getLength(); ++letter) {
        EXPECT_EQ(parser.getPause(letter), 0) << letter;
    }
    EXPECT_EQ(TextBlock::stripMarkup(parser.getFormattedPhrase(5)), "Hi <b>A|n*1*n</b>, [c]Rex!")
        << "the letters yet to come take their room";

    // An emoji's code is a picture in the story's phrase, and letters in a name.
    player().profile.nickname = ":high_voltage:";
    // The typer sits under the viewer, which is switched on by hand because no dialog is started
    // here.
    viewer->sceneObject().setActive(true);
    typer->typePhrase({.text = ":high_voltage: {name}", .isTranslated = true}, {});
    typer->skip();
    EXPECT_EQ(typer->sceneObject().component<Label>()->visibleText(), "⚡ :high_voltage:");
}

TEST_F(DialogsTest, PausesHoldTheTypingUp) {
    viewer->sceneObject().setActive(true);
    // Two bars stand between the letters: after 0.4 seconds only a is visible, and by 0.5 the
    // typing is over.
    typer->typePhrase({.text = "a||b", .isTranslated = true}, {});
    runFor(0.4);
    EXPECT_EQ(shownMarkup(), "<color=#667685>a</color><alpha=#00>b");
    runFor(0.1);
    EXPECT_FALSE(typer->isTyping());
}

TEST_F(DialogsTest, ATapNearTheEndOfAPhraseAlsoLeavesIt) {
    // No time passes before the taps, so every letter is still to come. With nine left the first
    // tap only completes the text and a second leaves; with eight the first does both.
    for (const auto& [text, tapsToLeave] : {std::pair{"123456789", 2}, {"12345678", 1}}) {
        bool hasLeft = false;
        typer->typePhrase({.text = text, .isTranslated = true}, [&] { hasLeft = true; });
        int taps = 0;
        // The limit of five ends the loop even if the callback never comes.
        for (; !hasLeft && taps < 5; ++taps) {
            typer->skip();
        }
        EXPECT_EQ(taps, tapsToLeave) << text;
    }
}

TEST_F(DialogsTest, ASkippedDialogEndsOnceAndLeavesTheNextAlone) {
    // While it opens, just before the typing, and during it.
    for (const double moment : {1.5, 2.05, 2.2}) {
        ends.clear();
        start({"The first of the first dialog", "The second"});
        runFor(moment);
        viewer->onSkipWholeDialogClick();
        runFor(0.3);
        // A second skip while the first is still closing the dialog must not end it again.
        viewer->onSkipWholeDialogClick();
        start({"Refused"});
        runFor(0.35);
        // One flag each for the skipped dialog and the refused one, 0.65 seconds after the first
        // skip.
        EXPECT_EQ(ends, (std::vector{false, true})) << moment;
        EXPECT_EQ(shownMarkup(), "");

        start({"Next", "Last"});
        runFor(5);
        // After five seconds the first phrase still stands, so nothing left over from the skipped
        // dialog has moved this one on.
        EXPECT_EQ(shownMarkup(), "<color=#667685>Next</color>");
        EXPECT_EQ(ends.size(), 2u);
        // Closes this dialog before the next moment is tried; its flag is dropped by the clear()
        // at the top.
        viewer->onSkipWholeDialogClick();
        runFor(1);
    }
}

TEST_F(DialogsTest, ADialogWithoutPhrasesEndsByItself) {
    start({});
    // With no tap at all, the callback has come with true within this time.
    runFor(2.7);
    EXPECT_EQ(ends, std::vector{true});
}

} // namespace
