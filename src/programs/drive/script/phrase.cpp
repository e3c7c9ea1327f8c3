/*
 * Reads the words of a script line against every defined pattern and keeps the arguments. Each
 * form enters itself in one shared list when constructed; matching walks that list, and a nested
 * target or condition sends its share of the words through it again. A phrase points back to its
 * form, which must therefore outlive it, and its arguments stay text until a caller asks for a
 * number, a time, a test or a place.
 */
#include "programs/drive/script/phrase.h"

#include "platform/base/strings.h"

#include <algorithm>

namespace {

constexpr std::string_view COMPARISONS = "==|!=|<|<=|>|>=";
// The order matters: "500ms" ends with both "ms" and "s", and the first unit that fits decides.
constexpr std::pair<std::string_view, double> MILLISECONDS_BY_UNIT[] = {
    {"ms", 1}, {"s", 1000}, {"m", 60'000}, {"h", 3'600'000}, {"d", 86'400'000}};
// Keeps the product well within int64_t before the cast: 115740d passes, 115741d does not.
constexpr double LONGEST_DURATION_MS = 1e13;

// Being static inside the function, the list exists by the first call, whichever file's forms are
// constructed first.
std::vector<const PhraseForm*>& allForms() {
    static std::vector<const PhraseForm*> forms;
    return forms;
}

std::optional<int64_t> parseDuration(std::string_view text) {
    for (const auto& [unit, milliseconds] : MILLISECONDS_BY_UNIT) {
        if (text.ends_with(unit)) {
            text.remove_suffix(unit.size());
            // An unreadable number counts as -1, so the range test turns it down with the negative
            // ones. "1.5s" gives 1500.
            const double duration = Strings::parseDouble(text).value_or(-1) * milliseconds;
            return duration >= 0 && duration < LONGEST_DURATION_MS
                       ? std::optional(int64_t(duration))
                       : std::nullopt;
        }
    }
    return std::nullopt;
}

bool isOneOf(const ScriptWord& word, std::string_view choices) {
    return !word.isQuoted && std::ranges::count(Strings::split(choices, '|'), word.text) > 0;
}

bool isPlaceholder(std::string_view token) {
    return token.front() >= 'A' && token.front() <= 'Z';
}

bool isArgument(std::string_view token) {
    return isPlaceholder(token) || Strings::contains(token, "|");
}

// Numbers and durations go by the text alone, so a quoted "5" fits `N` too. Capitals without a
// rule of their own take any one word, quoted or not.
bool fits(const ScriptWord& word, std::string_view token) {
    if (token == "N" || token == "X" || token == "Y") {
        return Strings::parseInt(word.text).has_value();
    }
    if (token == "DURATION") {
        return parseDuration(word.text).has_value();
    }
    if (token == "TEXT") {
        return word.isQuoted;
    }
    if (token == "WIDGET") {
        return !word.isQuoted;
    }
    return token == "OP" ? isOneOf(word, COMPARISONS)
                         : isPlaceholder(token) || isOneOf(word, token);
}

} // namespace

PhraseForm::PhraseForm(Kind kind, std::string_view pattern)
    : kind_(kind), pattern_(Strings::split(pattern, ' ')) {
    allForms().push_back(this);
}

std::optional<Phrase> PhraseForm::match(Kind kind, const std::vector<ScriptWord>& words) {
    std::optional<Phrase> best;
    for (const PhraseForm* form : allForms()) {
        std::optional<Phrase> phrase = form->kind_ == kind ? form->matchWords(words) : std::nullopt;
        // Each argument token gives one argument, so the rest are fixed words: "given coins N" has
        // 3 - 1 = 2. On equal counts the form registered first stays.
        const auto fixedWords = [](const Phrase& each) {
            return each.form_->pattern_.size() - each.arguments_.size();
        };
        if (phrase && (!best || fixedWords(*phrase) > fixedWords(*best))) {
            best = std::move(phrase);
        }
    }
    return best;
}

std::optional<Phrase> PhraseForm::matchWords(const std::vector<ScriptWord>& words) const {
    Phrase phrase;
    phrase.form_ = this;
    auto word = words.begin();
    for (auto token = pattern_.begin(); token != pattern_.end(); ++token) {
        if (word == words.end()) {
            return std::nullopt;
        }
        if (*token != "TARGET" && *token != "CONDITION") {
            if (!fits(*word, *token)) {
                return std::nullopt;
            }
            if (isArgument(*token)) {
                phrase.arguments_.push_back({word->text});
            }
            ++word;
            continue;
        }
        // An inner phrase reaches up to the pattern's next word, or to the end of the line.
        const auto end = std::find_if(word + 1, words.end(), [&](const ScriptWord& each) {
            // The first later word that fits ends the inner phrase, and no longer cut is tried.
            // With "CONDITION within DURATION", "coins > 5 within 3s" is cut before "within"; a
            // quoted "within" would be passed over.
            return token + 1 != pattern_.end() && fits(each, token[1]);
        });
        std::optional<Phrase> inner =
            match(*token == "TARGET" ? Kind::Target : Kind::Condition, {word, end});
        if (!inner) {
            return std::nullopt;
        }
        Phrase::Argument& argument = phrase.arguments_.emplace_back(word->text);
        argument.inner.push_back(std::move(*inner));
        // This also moves `word` to the end of the inner phrase, where the next token goes on.
        while (++word != end) {
            argument.text += " " + word->text;
        }
    }
    // Words left over mean that the form does not fit.
    return word == words.end() ? std::optional(phrase) : std::nullopt;
}

std::vector<std::string> PhraseForm::patterns(Kind kind) {
    std::vector<std::string> result;
    for (const PhraseForm* form : allForms()) {
        if (form->kind_ == kind) {
            result.push_back(Strings::join(form->pattern_, " "));
        }
    }
    std::ranges::sort(result);
    return result;
}

int Phrase::number(size_t argument) const {
    return Strings::parseInt(text(argument)).value();
}

int64_t Phrase::milliseconds(size_t argument) const {
    return parseDuration(text(argument)).value();
}

// The cast holds because `matchWords` fills a `CONDITION` only with a phrase of that kind. The
// test runs anew on each call.
bool Phrase::holds(size_t argument) const {
    const Phrase& inner = arguments_.at(argument).inner.at(0);
    return static_cast<const Condition*>(inner.form_)->holds(inner);
}

std::optional<Vec2> Phrase::locate(size_t argument) const {
    const Phrase& inner = arguments_.at(argument).inner.at(0);
    return static_cast<const Target*>(inner.form_)->locate(inner);
}
