/*
 * Draws a debug page with two font tools that share one output text. Both run as tasks that nobody
 * here waits for: a button starts one, and its result shows once the task has filled output_ and
 * the page is drawn again.
 */
#include "core/debug/game_test_widget.h"
#include "framework/rich_labels/fallback_font_manager.h"
#include "platform/base/strings.h"

namespace {

/// Lists the device's fonts, and tells which characters a game font and its fallbacks lack.
class RichLabelsGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Rich Labels"; }
    bool isActive() const override { return parent().isPlaying(); }

    void drawWidget() override {
        Header("Tools");
        if (Button("Show system fonts")) {
            showSystemFonts();
        }
        currentFont_ = Dropdown("Font", currentFont_, FallbackFontManager::Instance().mainFonts(),
                                [](const Ref<Font>& font) { return font->name(); });
        if (currentFont_) {
            Header("Test font");
            Label("Test glyphs");
            testGlyphs_ = TextArea(testGlyphs_);
            if (Button("Show missing")) {
                testFont(*currentFont_);
            }
        }
        Header("Output");
        // The returned text is ignored, so typing here does not change output_.
        TextArea(output_);
    }

private:
    Task<void> showSystemFonts() {
        output_ =
            Strings::join(co_await FallbackFontManager::Instance().getSystemFontsNames(), "\n");
    }

    // The font is taken by value so that the task holds its own reference across the wait, even if
    // another font is chosen meanwhile.
    Task<void> testFont(Ref<Font> font) {
        const FontReport report =
            co_await FallbackFontManager::getFallbackStatistics(font, testGlyphs_);
        // The report has one line for each font's statistics, then a blank line and the characters
        // that were not found.
        std::vector<std::string> lines;
        for (const FontFallbackStatistics& statistics : report.fallbackStatistics) {
            lines.push_back(statistics.toString());
        }
        output_ = Strings::join(lines, "\n") + "\n\nMissing:\n" + report.missingGlyphs;
    }

    std::string output_;
    std::string testGlyphs_;
    std::optional<Ref<Font>> currentFont_;
};

} // namespace

REGISTER_GAME_TEST_WIDGET(RichLabelsGameTest, 100);
