#include "core/text/translation.h"
#include "platform/base/strings.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_root.h"
#include "programs/drive/driver.h"
#include "programs/drive/script/phrase.h"
#include "programs/drive/text_catalogue.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

/// Words that nearly every English sentence on the screen holds, and that turned round make none
/// of these.
const std::set<std::string, std::less<>> COMMON_WORDS{
    "the",  "and", "you",  "your", "for",  "with", "are",  "get",   "more",   "new",
    "play", "buy", "free", "open", "this", "that", "here", "again", "collect"};

/// Whether the text holds a word that English sentences are full of.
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

/// The English texts that the language says otherwise or lacks, and all that it says itself.
class LanguageTexts {
public:
    explicit LanguageTexts(const std::string& language) {
        const std::vector<std::string> keys = TextCatalogue::readList("keys");
        const std::vector<std::string> english = TextCatalogue::readList("en");
        const std::vector<std::string> own = TextCatalogue::readList(language);
        for (size_t i = 1; i < keys.size() && i < english.size() && i < own.size(); ++i) {
            // A language that lacks a text is given the English one, corrections included; one
            // that says it alike, as a name or "OK", keeps it. Only a sentence then shows which.
            const std::string& englishText = english[i].empty() ? keys[i] : english[i];
            const bool hasOwn = !own[i].empty() && own[i] != englishText;
            if (TextPattern pattern(own[i]); hasOwn && pattern.hasWords()) {
                ownTexts_.push_back(std::move(pattern));
            }
            if (TextPattern pattern(englishText);
                (hasOwn || readsForwards(englishText)) && pattern.hasWords()) {
                englishTexts_.push_back({englishText, std::move(pattern)});
            }
        }
    }

    /// The English text that the shown one is, where the language has its own; empty if none.
    std::string englishTextOf(std::string_view shown) const {
        const auto isOwn = [&](const TextPattern& own) { return own.match(shown).has_value(); };
        for (const auto& [text, pattern] : englishTexts_) {
            if (pattern.match(shown)) {
                return std::ranges::any_of(ownTexts_, isOwn) ? "" : text;
            }
        }
        return readsForwards(shown) && !std::ranges::any_of(ownTexts_, isOwn) ? std::string(shown)
                                                                              : "";
    }

private:
    std::vector<std::pair<std::string, TextPattern>> englishTexts_;
    std::vector<TextPattern> ownTexts_;
};

void turnTextsRound(Driver&, const Phrase&) {
    Translation::setDebugMode(true);
}

/// Turned round, whatever reads forwards missed the look-up. Otherwise, in a language other than
/// English, a text is a fault where it is English and the language has a text of its own.
std::vector<std::string> untranslatedTexts() {
    const std::string& language = Translation::language();
    static std::map<std::string, LanguageTexts> languages;
    const bool isTurned = Translation::debugMode();
    if (!isTurned && language == "en") {
        return {};
    }
    if (!isTurned && !languages.contains(language)) {
        languages.emplace(language, LanguageTexts(language));
    }
    std::vector<std::string> untranslated;
    for (const UiRoot::VisibleWidget& widget : UiRoot::visibleWidgets()) {
        const bool isEnglish = isTurned
                                   ? readsForwards(widget.text)
                                   : !languages.at(language).englishTextOf(widget.text).empty();
        if (isEnglish) {
            untranslated.push_back(widget.path + ": \"" + widget.text + "\"");
        }
    }
    return untranslated;
}

/// How far a line may stand out of its label, in layout units, before it counts as clipped.
constexpr float OVERFLOW_TOLERANCE = 2;
/// A text shrunk below this share of its size is still whole, but hard to read.
constexpr float SMALL_SHARE = 0.75f;

/// Each visible label with a text, and what it says.
template <class Check>
std::vector<std::string> labelsWhere(Check check) {
    std::vector<std::string> found;
    for (const UiRoot::VisibleWidget& visible : UiRoot::visibleWidgets()) {
        const auto* label = dynamic_cast<const Label*>(visible.widget);
        if (label && !label->visibleText().empty()) {
            if (std::string fault = check(*label); !fault.empty()) {
                found.push_back(visible.path + ": \"" + label->visibleText() + "\" " + fault);
            }
        }
    }
    return found;
}

/// A label whose text, shrunk as far as it may go, still runs out of the sides that were set for
/// it.
std::vector<std::string> overflowingTexts() {
    return labelsWhere([](const Label& label) {
        const Vec2 room = label.block().format().room;
        const Vec2 printed = label.printedSize();
        const int maxLines = label.block().format().maxLines;
        const bool overflows = (room.x > 0 && printed.x > room.x + OVERFLOW_TOLERANCE) ||
                               (room.y > 0 && printed.y > room.y + OVERFLOW_TOLERANCE) ||
                               (maxLines > 0 && label.block().lineCount() > maxLines);
        return overflows ? fmt::format("takes {:.0f}x{:.0f} of {:.0f}x{:.0f}", printed.x, printed.y,
                                       room.x, room.y)
                         : "";
    });
}

/// A label that shrank its text to fit to well below the size that its layout gave it.
std::vector<std::string> smallTexts() {
    return labelsWhere([](const Label& label) {
        const float share = label.block().fittedFontSize() / label.fontSize();
        return share < SMALL_SHARE ? fmt::format("at {:.0f} % of its size", share * 100) : "";
    });
}

void expectTranslated(Driver&, const Phrase&) {
    if (const std::vector<std::string> untranslated = untranslatedTexts(); !untranslated.empty()) {
        Driver::fail("shown without its translation: " + Strings::join(untranslated, "; "));
    }
}

void expectTextsFit(Driver&, const Phrase&) {
    if (const std::vector<std::string> overflowing = overflowingTexts(); !overflowing.empty()) {
        Driver::fail("texts that do not fit: " + Strings::join(overflowing, "; "));
    }
}

void expectTextsAtSize(Driver&, const Phrase&) {
    if (const std::vector<std::string> small = smallTexts(); !small.empty()) {
        Driver::fail("texts shrunk to fit: " + Strings::join(small, "; "));
    }
}

/// One line for each fault of a text on the screen, for a look over many screens at once.
void printTextFaults(Driver&, const Phrase&) {
    for (const auto& [kind, faults] :
         {std::pair{"untranslated", untranslatedTexts()},
          std::pair{"overflowing", overflowingTexts()}, std::pair{"small", smallTexts()}}) {
        for (const std::string& fault : faults) {
            fmt::print("{}: {}\n", kind, fault);
        }
    }
}

const Command COMMANDS[] = {
    {"translations turned round", turnTextsRound, Command::Role::Setting},
    {"expect every text translated", expectTranslated},
    {"expect every text fits", expectTextsFit},
    {"expect no text shrunk", expectTextsAtSize},
    {"print text faults", printTextFaults},
};

} // namespace
