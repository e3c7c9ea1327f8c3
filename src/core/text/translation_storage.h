#pragma once

#include "core/loading/loading_task_v2.h"

#include <map>

/// The languages loaded so far. Each is a list of texts that runs beside one shared list of keys.
class TranslationStorage : public Object {
public:
    using Dictionary = std::map<std::string, std::string, std::less<>>;

    /// Loads what is still missing for the language, then calls back.
    Ref<ILoadingTaskV2> getLoadingTaskV2(const std::string& language, CallbackVoid callback);
    /// Null unless the language is loaded; good for as long as the storage lives.
    const Dictionary* getLanguage(const std::string& language) const;

    /// Pairs the lists from their second entry on. Empty if their lengths differ.
    static Dictionary buildDictionary(const std::vector<std::string>& keys,
                                      const std::vector<std::string>& texts);

private:
    Ref<ILoadingTaskV2> getListTask(const std::string& name);
    Task<void> loadList(std::string name, CallbackPercents percents);
    void appendLanguage(const std::string& language);

    /// The key list, and the lists that are not yet dictionaries.
    std::map<std::string, std::vector<std::string>> lists_;
    std::map<std::string, Dictionary> loadedLanguages_;
};
