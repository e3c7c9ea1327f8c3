/*
 * Covers what turns keys, counts, durations and numbers into text for the player. The fixture sets
 * the supported languages and the device's locale; a test then changes the locale or the saved
 * language, calls resetLanguage so that the choice is made anew, and calls loadTexts where it
 * needs the real lists. Saving a language alone is therefore not enough to see its texts. The
 * remaining tests check plural rules, dictionaries and formats without loading anything.
 */
#include "core/loading/loading_task.h"
#include "core/text/numbers_format.h"
#include "core/text/plural.h"
#include "core/text/plural_rule.h"
#include "core/text/time_format.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "core/text/translation_storage.h"
#include "core/text/transliterate.h"
#include "platform/device/application.h"
#include "support/game_test.h"

namespace {

using namespace TimeUtilsMS;

class LocalTextTest : public GameTest {
protected:
    LocalTextTest() {
        Translation::setSupportedLanguages({"en", "de", "es", "pt", "ru", "ja", "zh_CN", "zh_TW"});
        // A synonym leads from a language without texts of its own to one that has them, as "ca"
        // does to "es".
        Translation::setLanguageSynonims({{"ca", "es"}, {"zh", "zh_CN"}});
        Device::setLocale("en-US");
    }
    ~LocalTextTest() override { Device::setLocale(""); }

    void loadTexts() {
        await(LoadingTasksExtensions::executeTask(Translation::getLoadingTaskV2()));
    }
};

TEST_F(LocalTextTest, TheLanguageIsTheSavedOneOrTheNearestToTheDevices) {
    // The region is dropped where only the language is known, so pt-BR gives pt. Hong Kong leads
    // to zh_TW, although plain zh stands for zh_CN. A language with neither texts nor a synonym
    // falls back to English.
    const std::pair<const char*, const char*> cases[] = {
        {"pt-BR", "pt"}, {"ca-ES", "es"}, {"zh", "zh_CN"}, {"zh-HK", "zh_TW"}, {"nl-NL", "en"}};
    for (const auto& [locale, language] : cases) {
        Device::setLocale(locale);
        Translation::resetLanguage();
        EXPECT_EQ(Translation::language(), language) << locale;
    }
    // The device is still set to nl-NL, which alone would give English, so this shows that the
    // saved language goes first.
    Translation::saveLanguage("de");
    Translation::resetLanguage();
    EXPECT_EQ(Translation::language(), "de");
}

TEST_F(LocalTextTest, KeysStandUntilTheirLanguageIsLoaded) {
    EXPECT_EQ(Translation::_("Bad"), "Bad");
    // English comes twice, so that returning to a language already loaded is tried as well.
    for (const char* language : {"en", "de", "en"}) {
        Translation::saveLanguage(language);
        Translation::resetLanguage();
        loadTexts();
        EXPECT_NE(Translation::_("Bad"), "Bad");
    }
    // English has a list too: a key is not its own English text.
    EXPECT_EQ(Translation::_("Bad"), "Bed");
    // A value fills each place that bears its name, and a placeholder without a value stays as it
    // is.
    EXPECT_EQ(Translation::_("{n} of {n} {what}", {{"n", 5}}), "5 of 5 {what}");

    Translation::addPostProcessor([](std::string text) { return text + "é"; });
    Translation::setDebugMode(true);
    Translation::resetLanguage();
    Translation::resetLanguage();
    // Debug mode turns the text round first and the added step follows, or the result would be
    // "éba". It is added once, however often the language is reset.
    EXPECT_EQ(Translation::_("ab"), "baé");
    // What fills a placeholder is turned round by its own look-up, if it has one, and not again.
    EXPECT_EQ(Translation::_("{n} of {what}", {{"n", 5}, {"what", Translation::_("ab")}}),
              "baé fo 5é");
}

TEST_F(LocalTextTest, TheFirstLoadingScreensWordIsReadBeforeAnyLanguageIsLoaded) {
    const std::pair<const char*, const char*> cases[] = {
        {"de-DE", "L\u00e4dt \u2026"},
        {"ja-JP", "\u8aad\u307f\u8fbc\u307f\u4e2d..."},
        {"nl-NL", "Loading..."}};
    for (const auto& [locale, word] : cases) {
        Device::setLocale(locale);
        EXPECT_EQ(Translation::textBeforeLoading("Loading..."), word) << locale;
    }
    // A key without an entry comes back unchanged, as it does after loading.
    EXPECT_EQ(Translation::textBeforeLoading("A key that no list holds"),
              "A key that no list holds");
    // Nothing was chosen or loaded, so the loading that follows runs as it would have.
    EXPECT_FALSE(Translation::isInitDone());
    EXPECT_EQ(Translation::_("Loading..."), "Loading...");
}

TEST_F(LocalTextTest, APluralRuleIsGettextsExpression) {
    // In the fourth rule 21 ends in 1 and is not 11 by hundreds, so it takes form 0, while 11 and
    // 111 fall through to 2. In the last rule division drops the remainder: 11/10 is 1 and gives
    // form 2, but 111/10 is 11 and gives form 1.
    const struct {
        const char* rule;
        std::vector<int> forms; // For 0, 1, 2, 5, 11, 21, 22, 101 and 111.
    } cases[] = {
        {"(n != 1)", {1, 0, 1, 1, 1, 1, 1, 1, 1}},
        {"(n > 1)", {0, 0, 1, 1, 1, 1, 1, 1, 1}},
        {"0", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)",
         {2, 0, 1, 2, 2, 0, 1, 0, 2}},
        {"n==1 ? 0 : !(n%10) || n/10==1 ? 2 : 1", {2, 0, 1, 1, 2, 1, 1, 1, 1}},
    };
    for (const auto& each : cases) {
        const std::optional<PluralRule> rule = PluralRule::parse(each.rule);
        ASSERT_TRUE(rule) << each.rule;
        std::vector<int> forms;
        for (const long long count : {0, 1, 2, 5, 11, 21, 22, 101, 111}) {
            forms.push_back(rule->formFor(count));
        }
        EXPECT_EQ(forms, each.forms) << each.rule;
    }
    // In turn: nothing at all, a missing operand, an open bracket, a condition without its second
    // branch, an unknown variable, and something left over after a complete expression.
    for (const char* wrong : {"", "n ==", "(n != 1", "n % 10 ? 1", "m != 1", "n != 1 n"}) {
        EXPECT_FALSE(PluralRule::parse(wrong)) << wrong;
    }
    // Dividing by zero, or taking the remainder by it, counts as 0 and does not stop the program.
    EXPECT_EQ(PluralRule::parse("n / 0 + n % 0")->formFor(7), 0);
}

TEST_F(LocalTextTest, ANumberTakesItsLanguagesPluralForm) {
    const char* one = "{count} earlier purchase was found and restored.";
    const char* more = "{count} earlier purchases were found and restored.";
    // No language is loaded yet, so the two English texts passed in serve as the forms themselves.
    EXPECT_EQ(Translation::plural(one, more, 1), "1 earlier purchase was found and restored.");
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"en",
         {"1 earlier purchase was found and restored.",
          "2 earlier purchases were found and restored.",
          "21 earlier purchases were found and restored."}},
        {"ru",
         {"Найдена и восстановлена 1 прошлая покупка.",
          "Найдены и восстановлены 2 прошлые покупки.",
          "Найдена и восстановлена 21 прошлая покупка.",
          "Найдены и восстановлены 22 прошлые покупки.",
          "Найдено и восстановлено 25 прошлых покупок.",
          "Найдено и восстановлено 111 прошлых покупок."}},
        {"ja",
         {"過去の購入が1件見つかり、復元されました。",
          "過去の購入が5件見つかり、復元されました。"}},
        {"de", {"1 früherer Kauf wurde gefunden und wiederhergestellt."}},
    };
    // Texts and counts are matched by position. A language may list fewer texts than there are
    // counts, as German does with one, but not more.
    const long long counts[] = {1, 2, 21, 22, 25, 111};
    const long long japanese[] = {1, 5};
    for (const auto& [language, texts] : cases) {
        Translation::saveLanguage(language);
        Translation::resetLanguage();
        loadTexts();
        for (size_t i = 0; i < texts.size(); ++i) {
            // The comparison goes through string_view because two char pointers would be compared
            // by address.
            const long long count = std::string_view(language) == "ja" ? japanese[i] : counts[i];
            EXPECT_EQ(Translation::plural(one, more, count), texts[i]) << language << " " << count;
        }
    }
    // A text that the language lacks shows in English, by English's rule.
    EXPECT_EQ(Translation::plural("{count} apple of {who}", "{count} apples of {who}", 3,
                                  {{"who", "Rada"}}),
              "3 apples of Rada");
}

TEST_F(LocalTextTest, ADictionaryNeedsListsOfOneLength) {
    // Keys and translations are paired by position. The first pair is left out, and so is "Bye",
    // whose translation is empty, so that a missing translation does not show as a blank.
    EXPECT_EQ(TranslationStorage::buildDictionary({"x", "Hello", "Bye"}, {"y", "Hallo", ""}),
              TranslationStorage::Dictionary({{"Hello", "Hallo"}}));
    // With three keys against two translations the pairing cannot be trusted, so the whole
    // dictionary is dropped and one error logged.
    EXPECT_TRUE(TranslationStorage::buildDictionary({"", "Hello", "Bye"}, {"", "Hallo"}).empty());
    EXPECT_EQ(takeErrors().size(), 1U);
}

TEST_F(LocalTextTest, Durations) {
    // Durations are in milliseconds and are cut, not rounded: 59,999 is still 59 s. A negative one
    // counts as zero. One hour and nine seconds gives "1h", because the second part is the
    // minutes, here none, and the seconds do not move up. The clock has no days, so 4 days and 4
    // hours show as 100 hours.
    const struct {
        int64_t duration;
        const char* two;
        const char* one;
        const char* clock;
    } cases[] = {
        {-5000, "0s", "0s", "00:00"},
        {59'999, "59s", "59s", "00:59"},
        {minutes(12) + seconds(5), "12m 5s", "12m", "12:05"},
        {hours(1) + seconds(9), "1h", "1h", "01:00:09"},
        {days(1) - 1, "23h 59m", "23h", "23:59:59"},
        {days(4) + hours(4), "4d 4h", "4d", "100:00:00"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(TimeFormatMS::formatTime(each.duration), each.two);
        EXPECT_EQ(TimeFormatMS::formatTimeSingleComponent(each.duration), each.one);
        EXPECT_EQ(TimeFormatMS::millisecondsToTime(each.duration), each.clock);
    }
}

TEST_F(LocalTextTest, NumbersAndNames) {
    EXPECT_EQ(NumbersFormat::formatLongNumber(999), "999");
    EXPECT_EQ(NumbersFormat::formatLongNumber(1'234'567), "1 234 567");
    // The minus sign is not counted as a digit when the groups of three are formed.
    EXPECT_EQ(NumbersFormat::formatLongNumber(-100'500), "-100 500");
    // One letter may become several or none: "Щ" gives "Sh" and the hard sign vanishes. What has
    // no counterpart, like the emoji, passes through unchanged.
    EXPECT_EQ(Transliterate::transliterate("Объект Щука Θεός ÓÖ© 😀"), "Obekt Shuka 8eos oO(c) 😀");
}

} // namespace
