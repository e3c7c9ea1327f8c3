#include "core/storage/json_resource.h"
#include "core/text/translation.h"
#include "platform/base/strings.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_root.h"
#include "programs/drive/driver.h"
#include "programs/drive/script/phrase.h"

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

/// A text with its placeholders as gaps: "Level {level}" is {"Level ", ""}.
std::vector<std::string> piecesOf(std::string_view text) {
    std::vector<std::string> pieces{""};
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            pieces.back() += text[i];
        } else {
            pieces.emplace_back();
            i = close;
        }
    }
    return pieces;
}

/// Whether the shown text is the text with something in each of its placeholders.
bool fills(std::string_view shown, const std::vector<std::string>& pieces) {
    if (pieces.size() == 1) {
        return shown == pieces.front();
    }
    if (!shown.starts_with(pieces.front()) || !shown.ends_with(pieces.back()) ||
        shown.size() < pieces.front().size() + pieces.back().size()) {
        return false;
    }
    size_t at = pieces.front().size();
    const size_t end = shown.size() - pieces.back().size();
    for (size_t i = 1; i + 1 < pieces.size(); ++i) {
        const size_t found = shown.find(pieces[i], at + 1);
        if (found == std::string_view::npos || found + pieces[i].size() > end) {
            return false;
        }
        at = found + pieces[i].size();
    }
    return at < end;
}

/// Whether the text says something beside its placeholders, so that it cannot pass for any text.
bool hasWords(const std::vector<std::string>& pieces) {
    return std::ranges::any_of(pieces, [](const std::string& piece) {
        return std::ranges::count_if(
                   piece, [](char c) { return !std::isspace(static_cast<unsigned char>(c)); }) > 1;
    });
}

std::vector<std::string> listOf(const std::string& name) {
    std::vector<std::string> values;
    JsonResource::readObject("translations/" + name).read("values", values);
    return values;
}

/// The English texts that the language says otherwise or lacks, and all that it says itself.
class LanguageTexts {
public:
    explicit LanguageTexts(const std::string& language) {
        const std::vector<std::string> keys = listOf("keys");
        const std::vector<std::string> english = listOf("en");
        const std::vector<std::string> own = listOf(language);
        for (size_t i = 1; i < keys.size() && i < english.size() && i < own.size(); ++i) {
            // A language that lacks a text is given the English one, corrections included.
            const bool hasOwn = !own[i].empty() && own[i] != english[i];
            const std::string& englishText = english[i].empty() ? keys[i] : english[i];
            if (hasOwn && hasWords(piecesOf(own[i]))) {
                ownTexts_.push_back(piecesOf(own[i]));
            }
            if ((!hasOwn || own[i] != englishText) && hasWords(piecesOf(englishText))) {
                englishTexts_.push_back({englishText, piecesOf(englishText)});
            }
        }
    }

    /// The English text that the shown one is, where the language has its own; empty if none.
    std::string englishTextOf(std::string_view shown) const {
        const auto isOwn = [&](const auto& pieces) { return fills(shown, pieces); };
        for (const auto& [text, pieces] : englishTexts_) {
            if (fills(shown, pieces)) {
                return std::ranges::any_of(ownTexts_, isOwn) ? "" : text;
            }
        }
        return readsForwards(shown) && !std::ranges::any_of(ownTexts_, isOwn) ? std::string(shown)
                                                                              : "";
    }

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> englishTexts_;
    std::vector<std::vector<std::string>> ownTexts_;
};

void turnTextsRound(Driver&, const Phrase&) {
    Translation::setDebugMode(true);
}

/// Turned round, whatever reads forwards missed the look-up. Otherwise, in a language other than
/// English, a text is a fault where it is English and the language has a text of its own.
void expectTranslated(Driver&, const Phrase&) {
    const std::string& language = Translation::language();
    static std::map<std::string, LanguageTexts> languages;
    const bool isTurned = Translation::debugMode();
    if (!isTurned && language == "en") {
        return;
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
    if (!untranslated.empty()) {
        Driver::fail("shown without its translation: " + Strings::join(untranslated, "; "));
    }
}

/// How far a line may stand out of its label, in layout units, before it counts as clipped.
constexpr float OVERFLOW_TOLERANCE = 2;

/// A label whose text, shrunk as far as it may go, still runs out of the sides that were set for
/// it.
void expectTextsFit(Driver&, const Phrase&) {
    std::vector<std::string> overflowing;
    for (const UiRoot::VisibleWidget& visible : UiRoot::visibleWidgets()) {
        const auto* label = dynamic_cast<const Label*>(visible.widget);
        if (!label || label->visibleText().empty()) {
            continue;
        }
        const Vec2 room = label->block().format().room;
        const Vec2 printed = label->printedSize();
        const int maxLines = label->block().format().maxLines;
        if ((room.x > 0 && printed.x > room.x + OVERFLOW_TOLERANCE) ||
            (room.y > 0 && printed.y > room.y + OVERFLOW_TOLERANCE) ||
            (maxLines > 0 && label->block().lineCount() > maxLines)) {
            overflowing.push_back(fmt::format("{}: \"{}\" takes {:.0f}x{:.0f} of {:.0f}x{:.0f}",
                                              visible.path, label->visibleText(), printed.x,
                                              printed.y, room.x, room.y));
        }
    }
    if (!overflowing.empty()) {
        Driver::fail("texts that do not fit: " + Strings::join(overflowing, "; "));
    }
}

const Command COMMANDS[] = {
    {"translations turned round", turnTextsRound, Command::Role::Setting},
    {"expect every text translated", expectTranslated},
    {"expect every text fits", expectTextsFit},
};

} // namespace
