/*
 * Keeps lists of short phrases by situation and turns a random one into a dialog ready to show.
 * The constructor fills the lists from the content file through addList.
 */
#include "world/content/short_phrases.h"

#include "app/content/content_file.h"
#include "core/text/translation.h"
#include "core/util/u_random.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"

std::optional<SerDialog> ShortPhraseList::getDialog() const {
    if (phrases.empty()) {
        return std::nullopt;
    }
    SerDialog dialog;
    // Translated before it is split, so each language sets its own line breaks: "Hello!/Nice day"
    // becomes two phrases, marked so that they are not translated again.
    const std::string text = Translation::_(URandom::getArrayRandomElement(phrases));
    for (const std::string& line : Strings::split(text, '/')) {
        dialog.phrases.push_back({.text = line, .isTranslated = true});
    }
    return dialog;
}

ShortPhrasesHolder::ShortPhrasesHolder() {
    for (const auto& [id, phrases] : ContentFile::read("story/short_phrases.json")) {
        addList(id, phrases.as<std::vector<std::string>>());
    }
}

// An empty id is only logged; the lookup still runs. Callers must expect null for an unknown id.
const ShortPhraseList* ShortPhrasesHolder::getDialogs(const std::string& id) const {
    if (id.empty()) {
        Log::warning("Trying to access dialog with NULL id");
    }
    return lists_.find(id);
}

void ShortPhrasesHolder::addList(const std::string& id, std::vector<std::string> phrases) {
    lists_.set(id, {std::move(phrases)});
}

JSONObject ShownTasksState::toJSON() const {
    return {{"tasks", visibleTasks}};
}

void ShownTasksState::fromJSON(const JSONObject& json) {
    json.read("tasks", visibleTasks);
}
