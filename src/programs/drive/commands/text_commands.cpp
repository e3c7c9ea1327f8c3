#include "core/text/translation.h"
#include "platform/base/strings.h"
#include "platform/ui/ui_root.h"
#include "programs/drive/driver.h"
#include "programs/drive/script/phrase.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

/// Words that nearly every English sentence on the screen holds, and that turned round make none
/// of these.
const std::set<std::string, std::less<>> COMMON_WORDS{
    "the",  "and", "you",  "your", "for",  "with", "are",  "get",   "more",   "new",
    "play", "buy", "free", "open", "this", "that", "here", "again", "collect"};

/// Whether the text reads forwards while every translated text is turned round.
bool readsForwards(std::string_view text) {
    std::string word;
    for (const char character : std::string(text) + ' ') {
        if (std::isalpha(static_cast<unsigned char>(character))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
        } else if (!word.empty()) {
            if (COMMON_WORDS.contains(word)) {
                return true;
            }
            word.clear();
        }
    }
    return false;
}

void turnTextsRound(Driver&, const Phrase&) {
    Translation::setDebugMode(true);
}

void expectTranslated(Driver&, const Phrase&) {
    std::vector<std::string> untranslated;
    for (const UiRoot::VisibleWidget& widget : UiRoot::visibleWidgets()) {
        if (readsForwards(widget.text)) {
            untranslated.push_back(widget.path + ": \"" + widget.text + "\"");
        }
    }
    if (!untranslated.empty()) {
        Driver::fail("shown without its translation: " + Strings::join(untranslated, "; "));
    }
}

const Command COMMANDS[] = {
    {"translations turned round", turnTextsRound, Command::Role::Setting},
    {"expect every text translated", expectTranslated},
};

} // namespace
