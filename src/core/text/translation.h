#pragma once

#include "platform/base/callback.h"
#include "platform/base/callback_fwd.h"
#include "platform/base/object_fwd.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ILoadingTaskV2;
class LoadingRequirement;

/// The texts that the player reads, looked up by key; most keys are the English wording.
/// A literal passed to either `_` is collected for the translators (docs/translations.md).
namespace Translation {

/// What stands for "{name}" in a text.
struct Placeholder {
    Placeholder(std::string name, std::string value)
        : name(std::move(name)), value(std::move(value)) {}
    Placeholder(std::string name, long long value)
        : Placeholder(std::move(name), std::to_string(value)) {}

    std::string name;
    std::string value;
};

/// The key itself until the texts are loaded, and when it has none.
std::string _(std::string_view key);
/// `Translation::_("Level {level}", {{"level", 5}})`.
std::string _(std::string_view key, const std::vector<Placeholder>& placeholders);

enum class StorageEngine {
    /// No files: every key is its own text, and the language is ready once chosen.
    LocalisationCsv,
    JsonStorage,
};

void setSupportedLanguages(std::vector<std::string> languages);
/// Device languages that are shown a shipped one: {"ca", "es"}.
void setLanguageSynonims(std::vector<std::pair<std::string, std::string>> synonyms);
void setDefaultLanguage(std::string language);
void setStorageEngine(StorageEngine engine);

/// Runs over every text that is handed out, after those added before it, and before its
/// placeholders are filled, so that what fills them is left as it stands.
void addPostProcessor(Callback<std::string(std::string)> postProcess);
/// The developers' switch that reverses every text, from the next `init` on.
bool debugMode();
void setDebugMode(bool isOn);

/// Chooses the language, unless ready: the saved one, else the device's, else the default.
void init();
const std::string& language();
bool isInitDone();

void saveLanguage(std::string_view language);
/// Chooses again, as after `saveLanguage`; run the loading task next.
void resetLanguage();

/// The text that the language about to be chosen gives a key, read from its files while nothing is
/// loaded yet: the first loading screen's word. Loads nothing and chooses nothing.
std::string textBeforeLoading(std::string_view key);

/// A forked task that chooses the language, loads it and finishes `loadingRequirement`.
Ref<ILoadingTaskV2> getLoadingTaskV2();
extern const LoadingRequirement loadingRequirement;

} // namespace Translation

namespace LazyTranslation {

/// Marks a literal as a key that is looked up later, where it is shown.
constexpr const char* _(const char* key) {
    return key;
}

} // namespace LazyTranslation
