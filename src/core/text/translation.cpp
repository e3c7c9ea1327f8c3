/*
 * Chooses a language, loads its texts and turns keys into the text that the player reads.
 * Everything works on one shared TranslationState: setters configure it, init picks the language,
 * the loading task fetches its dictionary, and markAsReady opens it to lookups. A lookup takes the
 * stored text, or the key if there is none, picks a plural form if asked, then reverses,
 * post-processes and fills it, in that order. Supported languages, synonyms and the default matter
 * only while a language is being chosen, so a change made once ready needs resetLanguage.
 */
#include "core/text/translation.h"

#include "core/storage/key_value_reader.h"
#include "core/text/plural.h"
#include "core/text/translation_storage.h"
#include "core/util/process_wide.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/base/utf8.h"
#include "platform/device/application.h"
#include "platform/text/font.h"
#include "platform/ui/label.h"

namespace {

using Translation::StorageEngine;

constexpr std::string_view LANGUAGE_KEY = "qv_lang";
constexpr size_t BASE_CODE_LENGTH = 2;

struct TranslationState {
    std::vector<std::string> supportedLanguages{"en"};
    std::vector<std::pair<std::string, std::string>> languageSynonyms;
    std::string defaultLanguage = "en";
    StorageEngine storageEngine = StorageEngine::JsonStorage;
    std::vector<Callback<std::string(std::string)>> postProcessors;
    GameTestReaderBool debugMode{"translationsDebug"};
    // A copy of debugMode that init takes, so flipping the switch does not leave a screen half
    // reversed.
    bool isReversing = false;

    std::string language;
    bool isInitDone = false;
    Ref<TranslationStorage> storage = makeRef<TranslationStorage>();
    // Points at an entry that storage owns. After resetLanguage it still names the former language
    // until the loading task replaces it; isInitDone being false keeps lookups away from it
    // meanwhile.
    const TranslationStorage::Language* activeLanguage = nullptr;
};

TranslationState& state() {
    return processWide<TranslationState>();
}

std::string deviceLanguage() {
    // A saved code of fewer than two letters counts as no choice, and the device decides.
    if (std::string saved = Preferences::getString(LANGUAGE_KEY);
        saved.size() >= BASE_CODE_LENGTH) {
        return saved;
    }
    const std::string language = Device::language();
    const std::string country = Device::country();
    // The country decides between the two Chinese codes. Without one, plain "zh" goes on to
    // shippedLanguageFor like any other code.
    if (language == "zh" && !country.empty()) {
        return country == "TW" || country == "HK" || country == "MO" ? "zh_TW" : "zh_CN";
    }
    return language.empty() ? "en" : language;
}

// The two-letter base is tried before the full code: with "pt" supported, "pt_BR" gives "pt".
// "zh_TW" is therefore reached only while plain "zh" is not in the list. Synonyms are compared
// with the full code, and what they or the default name is not checked against the supported
// languages.
std::string shippedLanguageFor(const std::string& code) {
    for (const std::string& candidate : {code.substr(0, BASE_CODE_LENGTH), code}) {
        if (Lists::contains(state().supportedLanguages, candidate)) {
            return candidate;
        }
    }
    const auto* synonym = Lists::findIf(state().languageSynonyms,
                                        [&](const auto& pair) { return pair.first == code; });
    return synonym ? synonym->second : state().defaultLanguage;
}

/// The loaded language, or null while the keys stand for themselves.
const TranslationStorage::Language* loadedLanguage() {
    if (!state().isInitDone || state().storageEngine != StorageEngine::JsonStorage) {
        return nullptr;
    }
    // Having no language is normal before readiness and with LocalisationCsv, so the warning is
    // kept for JsonStorage that is ready without one.
    if (!state().activeLanguage) {
        Log::warning("Translation is not loaded. Perform getLoadingTask first");
    }
    return state().activeLanguage;
}

/// Null when the language has no text for the key.
const std::string* storedText(std::string_view key) {
    const TranslationStorage::Language* language = loadedLanguage();
    if (!language) {
        return nullptr;
    }
    const auto found = language->texts.find(key);
    return found == language->texts.end() ? nullptr : &found->second;
}

std::string rawText(std::string_view key) {
    const std::string* text = storedText(key);
    return text ? *text : std::string(key);
}

/// The form that the language's rule picks from a stored text's forms, or its last if the text has
/// fewer; English's form from the two keys when the language has no text.
std::string pluralText(std::string_view key, std::string_view pluralKey, long long count) {
    const std::string* forms = storedText(key);
    if (!forms) {
        // English's rule gives 0 for a count of 1, hence the key, and 1 for every other count,
        // hence the plural key.
        return std::string(PluralRule().formFor(count) == 0 ? key : pluralKey);
    }
    // A stored text was found, so loadedLanguage is not null here.
    const int wanted = loadedLanguage()->pluralRule.formFor(count);
    std::string_view rest = *forms;
    // Each form is closed by the mark, the last one too. With | for the mark, "hour|hours|" and
    // wanted 1, the first pass drops "hour|" and the second returns "hours". Wanted 2 ends there
    // as well, since nothing follows that mark.
    for (int form = 0;; ++form) {
        const size_t end = rest.find(TranslationStorage::PLURAL_FORM_END);
        if (end == std::string_view::npos) {
            return std::string(rest); // A text without forms serves every count.
        }
        if (form == wanted || end + 1 == rest.size()) {
            return std::string(rest.substr(0, end));
        }
        rest.remove_prefix(end + 1);
    }
}

std::string reversed(std::string_view text) {
    // Turned round by code points, as reversing the bytes would break every character longer than
    // one byte.
    const std::u32string characters = Utf8::decode(text);
    return Utf8::encode(std::u32string(characters.rbegin(), characters.rend()));
}

/// Turns a text round with its placeholders left whole, so that what fills them, itself turned
/// round when it is a translation, is not turned back: "{item} Level {level}" reads
/// "{level} leveL {item}".
std::string reversedAroundPlaceholders(std::string_view text) {
    std::string result;
    std::size_t end = text.size();
    // Works back from the end. For "Level {level}" the first pass adds an empty tail and "{level}"
    // and moves end to 6; the second finds no braces, adds " leveL" and stops.
    while (end > 0) {
        const std::size_t close = text.rfind('}', end - 1);
        // Without a closing brace there is nothing to open, so npos is passed on, and the whole
        // rest is turned round as plain text.
        const std::size_t open = close == std::string_view::npos ? close : text.rfind('{', close);
        if (open == std::string_view::npos) {
            result += reversed(text.substr(0, end));
            break;
        }
        result += reversed(text.substr(close + 1, end - close - 1));
        result += text.substr(open, close - open + 1);
        end = open;
    }
    return result;
}

/// Fonts choose the shapes of Chinese characters by script, not by country.
std::string fontTagOf(const std::string& language) {
    return language == "zh_CN" ? "zh-Hans" : language == "zh_TW" ? "zh-Hant" : language;
}

// Runs inside init for LocalisationCsv, and as a step of the loading task once the dictionary is
// there. The language must be chosen by then, as the font tag comes from it.
void markAsReady() {
    state().isInitDone = true;
    Font::setLanguage(fontTagOf(state().language));
    Label::setTranslator(Translation::_);
}

Ref<ILoadingTaskV2> getLanguageTask() {
    // Copied, so that the callback activates the very language that was loaded, even if another is
    // chosen meanwhile.
    const std::string language = state().language;
    return state().storage->getLoadingTaskV2(
        language, [language] { state().activeLanguage = state().storage->getLanguage(language); });
}

/// The text turned round if the developers' switch asks, post-processed and filled in.
std::string finished(std::string text, const std::vector<Translation::Placeholder>& placeholders) {
    if (state().isReversing) {
        text = reversedAroundPlaceholders(text);
    }
    // Before the placeholders are filled: what fills them, such as a name, shows as it stands.
    for (const auto& postProcess : state().postProcessors) {
        // Each one gets the result of the one before. It must leave "{name}" intact, or the loop
        // below finds nothing to fill.
        text = postProcess(std::move(text));
    }
    for (const auto& [name, value] : placeholders) {
        text = Strings::replaceAll(text, "{" + name + "}", value);
    }
    return text;
}

} // namespace

namespace Translation {

const LoadingRequirement loadingRequirement("Arbor.Translations");

std::string _(std::string_view key) {
    return _(key, {});
}

std::string _(std::string_view key, const std::vector<Placeholder>& placeholders) {
    return finished(rawText(key), placeholders);
}

std::string plural(std::string_view key, std::string_view pluralKey, long long count,
                   const std::vector<Placeholder>& placeholders) {
    std::vector<Placeholder> all = placeholders;
    // Added last, so a "count" that the caller passes, perhaps already formatted, is filled in
    // first and wins.
    all.emplace_back("count", count);
    return finished(pluralText(key, pluralKey, count), all);
}

void setSupportedLanguages(std::vector<std::string> languages) {
    state().supportedLanguages = std::move(languages);
}

void setLanguageSynonims(std::vector<std::pair<std::string, std::string>> synonyms) {
    state().languageSynonyms = std::move(synonyms);
}

void setDefaultLanguage(std::string language) {
    state().defaultLanguage = std::move(language);
}

void setStorageEngine(StorageEngine engine) {
    state().storageEngine = engine;
}

void addPostProcessor(Callback<std::string(std::string)> postProcess) {
    state().postProcessors.push_back(std::move(postProcess));
}

bool debugMode() {
    return state().debugMode.value();
}

void setDebugMode(bool isOn) {
    state().debugMode.setValue(isOn);
}

void init() {
    if (isInitDone()) {
        return;
    }
    state().language = shippedLanguageFor(deviceLanguage());
    state().isReversing = debugMode();
    // With no files to wait for, the language is ready at once; JsonStorage has to wait for the
    // loading task.
    if (state().storageEngine == StorageEngine::LocalisationCsv) {
        markAsReady();
    }
}

const std::string& language() {
    return state().language;
}

bool isInitDone() {
    return state().isInitDone;
}

void saveLanguage(std::string_view language) {
    Preferences::setString(LANGUAGE_KEY, language);
}

void resetLanguage() {
    // While this is true, init returns at once. With JsonStorage, lookups now answer with the keys
    // until the loading task has run.
    state().isInitDone = false;
    init();
}

std::string textBeforeLoading(std::string_view key) {
    if (state().storageEngine != StorageEngine::JsonStorage) {
        return std::string(key);
    }
    const std::string language = shippedLanguageFor(deviceLanguage());
    // Post-processors apply here too, but reversing does not before the first init, which is what
    // reads the switch.
    return finished(TranslationStorage::readText(language, key), {});
}

Ref<ILoadingTaskV2> getLoadingTaskV2() {
    using namespace LoadingTaskV2;
    // The order matters: init picks the language, so the task that loads it is created only when
    // its turn comes. The requirement is finished after markAsReady, so that whatever waits for it
    // can look texts up.
    return forkTask(createWeighted("Arbor.Translations", {{create("init", init), 10},
                                                          {createDelayed(getLanguageTask), 89},
                                                          {create("markAsReady", markAsReady), 1},
                                                          {finish(loadingRequirement), 1}}));
}

} // namespace Translation
