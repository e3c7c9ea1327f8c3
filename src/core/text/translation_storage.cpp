/*
 * Joins one list of keys with a list of texts per language, matching them by position alone.
 * loadList puts a file's values in lists_ and its rule in pluralRules_; appendLanguage then builds
 * the entry in loadedLanguages_ that getLanguage returns. The keys stay in lists_ for the next
 * language, while a language's own list is taken out once joined. Index 0 is passed over
 * throughout. readText follows the same pairing straight from the files and leaves these maps
 * alone.
 */
#include "core/text/translation_storage.h"

#include "core/storage/json_resource.h"
#include "platform/base/log.h"

#include <algorithm>

namespace {

constexpr const char* KEYS_FILE = "keys";

struct SingleLanguage {
    std::vector<std::string> values;
    std::string pluralRule;

    void fromJSON(const JSONObject& json) {
        json.read("values", values);
        json.read("plural", pluralRule);
    }
};

} // namespace

Ref<ILoadingTaskV2> TranslationStorage::getLoadingTaskV2(const std::string& language,
                                                         CallbackVoid callback) {
    using namespace LoadingTaskV2;
    // Both lists have to be in before they are joined, and the callback comes last so that
    // getLanguage already finds the language.
    return create("JsonLanguageLoading",
                  {makeParallel(getListTask(KEYS_FILE), getListTask(language)),
                   create("appendLanguage", this, [this, language] { appendLanguage(language); }),
                   create("finalCallback", std::move(callback))});
}

std::string TranslationStorage::readText(const std::string& language, std::string_view key) {
    const auto read = [](const std::string& name) {
        return JsonResource::readResourceFromFile<SingleLanguage>("translations/" + name).values;
    };
    const std::vector<std::string> keys = read(KEYS_FILE);
    const auto found = std::ranges::find(keys, key);
    if (found == keys.end() || found == keys.begin()) {
        return std::string(key);
    }
    const std::vector<std::string> texts = read(language);
    const auto index = static_cast<std::size_t>(found - keys.begin());
    // Only this one position has to exist, so lists of different lengths do not matter here as
    // they do in buildDictionary.
    if (index >= texts.size() || texts[index].empty()) {
        return std::string(key);
    }
    // Gives the first plural form; without a mark, find returns npos and substr takes the whole
    // text.
    return texts[index].substr(0, texts[index].find(PLURAL_FORM_END));
}

const TranslationStorage::Language*
TranslationStorage::getLanguage(const std::string& language) const {
    const auto found = loadedLanguages_.find(language);
    return found == loadedLanguages_.end() ? nullptr : &found->second;
}

TranslationStorage::Dictionary
TranslationStorage::buildDictionary(const std::vector<std::string>& keys,
                                    const std::vector<std::string>& texts) {
    Log::info("Building translation dictionary. Key={0} Values={1}", keys.size(), texts.size());
    Dictionary dictionary;
    // One entry too few would put later texts under the wrong keys, so unequal lists give an empty
    // dictionary, and lookups show the keys.
    if (keys.size() != texts.size()) {
        Log::error("[TranslationStorage] {} keys do not match {} texts", keys.size(), texts.size());
        return dictionary;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        // An empty text counts as untranslated and is left out, so its key is shown. A key that
        // occurs twice keeps the later text.
        if (!keys[i].empty() && !texts[i].empty()) {
            dictionary[keys[i]] = texts[i];
        }
    }
    return dictionary;
}

Ref<ILoadingTaskV2> TranslationStorage::getListTask(const std::string& name) {
    // A list may still wait in lists_ or be joined already; either way the file is not read again.
    if (lists_.contains(name) || getLanguage(name)) {
        return LoadingTaskV2::empty();
    }
    return LoadingTaskV2::create("loadLanguage." + name, this,
                                 [this, name](const LoadingTaskV2::Context& context) {
                                     return loadList(name, context->getPercentsCallback());
                                 });
}

// Takes its arguments by value, as the coroutine can resume after the caller's own strings are
// gone.
Task<void> TranslationStorage::loadList(std::string name, CallbackPercents percents) {
    Log::info("[TranslationStorage] load language:{}", name);
    auto list = co_await JsonResource::readResourceFromFileMultiThreaded<SingleLanguage>(
        "translations/" + name, percents);
    lists_[name] = std::move(list.value_or(SingleLanguage()).values);
    pluralRules_[name] = list ? list->pluralRule : "";
}

void TranslationStorage::appendLanguage(const std::string& language) {
    // Yields nothing when getListTask skipped a language that was already joined, and that entry
    // then stays as it is.
    if (const auto texts = lists_.extract(language)) {
        Language& loaded = loadedLanguages_[language];
        loaded.texts = buildDictionary(lists_[KEYS_FILE], texts.mapped());
        const std::string rule = pluralRules_[language];
        // Without a rule that parses, the language keeps the one it has; a missing rule passes
        // silently, a malformed one is logged.
        if (const auto parsed = PluralRule::parse(rule)) {
            loaded.pluralRule = *parsed;
        } else if (!rule.empty()) {
            Log::error("[TranslationStorage] {} has no plural rule in \"{}\"", language, rule);
        }
    }
}
