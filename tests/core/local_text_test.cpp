#include "core/loading/loading_task.h"
#include "core/text/numbers_format.h"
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
        Translation::setSupportedLanguages({"en", "de", "es", "pt", "zh_CN", "zh_TW"});
        Translation::setLanguageSynonims({{"ca", "es"}, {"zh", "zh_CN"}});
        Device::setLocale("en-US");
    }
    ~LocalTextTest() override { Device::setLocale(""); }

    void loadTexts() {
        await(LoadingTasksExtensions::executeTask(Translation::getLoadingTaskV2()));
    }
};

TEST_F(LocalTextTest, TheLanguageIsTheSavedOneOrTheNearestToTheDevices) {
    const std::pair<const char*, const char*> cases[] = {
        {"pt-BR", "pt"}, {"ca-ES", "es"}, {"zh", "zh_CN"}, {"zh-HK", "zh_TW"}, {"nl-NL", "en"}};
    for (const auto& [locale, language] : cases) {
        Device::setLocale(locale);
        Translation::resetLanguage();
        EXPECT_EQ(Translation::language(), language) << locale;
    }
    Translation::saveLanguage("de");
    Translation::resetLanguage();
    EXPECT_EQ(Translation::language(), "de");
}

TEST_F(LocalTextTest, KeysStandUntilTheirLanguageIsLoaded) {
    EXPECT_EQ(Translation::_("Bad"), "Bad");
    for (const char* language : {"en", "de", "en"}) {
        Translation::saveLanguage(language);
        Translation::resetLanguage();
        loadTexts();
        EXPECT_NE(Translation::_("Bad"), "Bad");
    }
    EXPECT_EQ(Translation::_("Bad"), "Bed");
    EXPECT_EQ(Translation::_("{n} of {n} {what}", {{"n", 5}}), "5 of 5 {what}");

    Translation::addPostProcessor([](std::string text) { return text + "é"; });
    Translation::setDebugMode(true);
    Translation::resetLanguage();
    Translation::resetLanguage();
    EXPECT_EQ(Translation::_("ab"), "baé");
    // What fills a placeholder is turned round by its own look-up, if it has one, and not again.
    EXPECT_EQ(Translation::_("{n} of {what}", {{"n", 5}, {"what", Translation::_("ab")}}),
              "baé fo 5é");
}

TEST_F(LocalTextTest, ADictionaryNeedsListsOfOneLength) {
    EXPECT_EQ(TranslationStorage::buildDictionary({"x", "Hello", "Bye"}, {"y", "Hallo", ""}),
              TranslationStorage::Dictionary({{"Hello", "Hallo"}}));
    EXPECT_TRUE(TranslationStorage::buildDictionary({"", "Hello", "Bye"}, {"", "Hallo"}).empty());
    EXPECT_EQ(takeErrors().size(), 1U);
}

TEST_F(LocalTextTest, Durations) {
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
    EXPECT_EQ(NumbersFormat::formatLongNumber(-100'500), "-100 500");
    EXPECT_EQ(Transliterate::transliterate("Объект Щука Θεός ÓÖ© 😀"), "Obekt Shuka 8eos oO(c) 😀");
}

} // namespace
