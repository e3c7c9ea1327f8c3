#pragma once

#include "core/loading/loading_task_v2.h"
#include "core/text/plural_rule.h"

#include <map>

/// The languages loaded so far. Each is a list of texts that runs beside one shared list of keys.
class TranslationStorage : public Object {
public:
    using Dictionary = std::map<std::string, std::string, std::less<>>;
    /// A text with plural forms holds them all, each ended by `PLURAL_FORM_END`.
    static constexpr char PLURAL_FORM_END = '\x1f';

    struct Language {
        Dictionary texts;
        PluralRule pluralRule;
    };

    /// Loads what is still missing for the language, then calls back.
    Ref<ILoadingTaskV2> getLoadingTaskV2(const std::string& language, CallbackVoid callback);
    /// Null unless the language is loaded; good for as long as the storage lives.
    const Language* getLanguage(const std::string& language) const;

    /// One text read straight from the files, or the key when the language has none: for the few
    /// words shown before any language has loaded. Keeps nothing, so the loading is not shortened.
    static std::string readText(const std::string& language, std::string_view key);

    /// Pairs the lists from their second entry on. Empty if their lengths differ.
    static Dictionary buildDictionary(const std::vector<std::string>& keys,
                                      const std::vector<std::string>& texts);

private:
    Ref<ILoadingTaskV2> getListTask(const std::string& name);
    Task<void> loadList(std::string name, CallbackPercents percents);
    void appendLanguage(const std::string& language);

    /// The key list, and the lists that are not yet dictionaries.
    std::map<std::string, std::vector<std::string>> lists_;
    /// The rule of each list's language, as its file gives it.
    std::map<std::string, std::string> pluralRules_;
    std::map<std::string, Language> loadedLanguages_;
};
