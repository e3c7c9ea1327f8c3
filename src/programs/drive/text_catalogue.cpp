#include "programs/drive/text_catalogue.h"

#include "core/storage/json_resource.h"
#include "core/text/translation.h"

#include <algorithm>
#include <cctype>

namespace {

/// Past this many texts remembered, a side forgets them, as counters and clocks make new ones.
constexpr size_t MOST_REMEMBERED = 4096;
/// Texts that join others, such as "{larger} {smaller}" for "2d 23h", are tried on short texts
/// only, as each way of cutting the text is read back, and each that reads is a candidate.
constexpr size_t LONGEST_JOINED = 40;
/// The most ways of reading one cut of a joined text.
constexpr size_t MOST_JOINED = 16;

/// The story's phrases mark a pause with "|", and a word in colour N with "*N*word**"; the
/// screen shows none of that.
std::string withoutStoryMarks(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool isColour = text[i] == '*' && i + 2 < text.size() && text[i + 2] == '*' &&
                              std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (isColour) {
            i += 2;
        } else if (text.substr(i, 2) == "**") {
            i += 1;
        } else if (text[i] != '|') {
            plain += text[i];
        }
    }
    return plain;
}

/// Figures and the signs between them, as "1/5" or "12:30" are.
bool isCount(std::string_view text) {
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) &&
           std::ranges::none_of(text, [](char c) {
               return std::isalpha(static_cast<unsigned char>(c)) || c == ' ';
           });
}

} // namespace

TextPattern::TextPattern(std::string_view text) : pieces_{""} {
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            pieces_.back() += text[i];
        } else {
            names_.emplace_back(text.substr(i + 1, close - i - 1));
            pieces_.emplace_back();
            i = close;
        }
    }
}

std::optional<TextPattern::Values> TextPattern::match(std::string_view shown) const {
    if (names_.empty()) {
        return shown == pieces_.front() ? std::optional(Values{}) : std::nullopt;
    }
    const std::string& first = pieces_.front();
    const std::string& last = pieces_.back();
    if (shown.size() <= first.size() + last.size() || !shown.starts_with(first) ||
        !shown.ends_with(last)) {
        return std::nullopt;
    }
    Values values;
    size_t at = first.size();
    const size_t end = shown.size() - last.size();
    for (size_t i = 1; i + 1 < pieces_.size(); ++i) {
        const size_t found = shown.find(pieces_[i], at + 1);
        if (found == std::string_view::npos || found + pieces_[i].size() >= end) {
            return std::nullopt;
        }
        values[names_[i - 1]] = shown.substr(at, found - at);
        at = found + pieces_[i].size();
    }
    values[names_.back()] = shown.substr(at, end - at);
    return values;
}

std::vector<TextPattern::Values> TextPattern::allMatches(std::string_view shown) const {
    std::vector<Values> found;
    Values values;
    const auto matchFrom = [&](auto& self, size_t piece, size_t at) -> void {
        if (piece + 1 == pieces_.size()) {
            if (shown.substr(at).ends_with(pieces_.back()) &&
                shown.size() - pieces_.back().size() > at) {
                values[names_.back()] = shown.substr(at, shown.size() - pieces_.back().size() - at);
                found.push_back(values);
            }
            return;
        }
        for (size_t next = shown.find(pieces_[piece], at + 1); next != std::string_view::npos;
             next = shown.find(pieces_[piece], next + 1)) {
            values[names_[piece - 1]] = shown.substr(at, next - at);
            self(self, piece + 1, next + pieces_[piece].size());
        }
    };
    if (hasPlaceholders() && shown.starts_with(pieces_.front())) {
        matchFrom(matchFrom, 1, pieces_.front().size());
    }
    return found;
}

std::string TextPattern::filled(const Values& values) const {
    std::string text = pieces_.front();
    for (size_t i = 0; i < names_.size(); ++i) {
        const auto value = values.find(names_[i]);
        text += value == values.end() ? '{' + names_[i] + '}' : value->second;
        text += pieces_[i + 1];
    }
    return text;
}

bool TextPattern::hasWords() const {
    return std::ranges::any_of(pieces_, [](const std::string& piece) {
        return std::ranges::count_if(
                   piece, [](char c) { return !std::isspace(static_cast<unsigned char>(c)); }) > 1;
    });
}

bool TextPattern::marksOneValue() const {
    return names_.size() == 1 && std::ranges::any_of(pieces_, [](const std::string& piece) {
               return std::ranges::any_of(
                   piece, [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
           });
}

const TextCatalogue* TextCatalogue::running() {
    static std::map<std::string, TextCatalogue, std::less<>> catalogues;
    const std::string& language = Translation::language();
    if (language.empty() || language == "en" || Translation::debugMode()) {
        return nullptr;
    }
    return &catalogues.try_emplace(language, language).first->second;
}

std::vector<std::string> TextCatalogue::readList(const std::string& name) {
    std::vector<std::string> values;
    JsonResource::readObject("translations/" + name).read("values", values);
    return values;
}

TextCatalogue::TextCatalogue(const std::string& language) {
    const std::vector<std::string> keys = readList("keys");
    const std::vector<std::string> english = readList("en");
    const std::vector<std::string> own = readList(language);
    // The first entry of each list is the file's header.
    for (size_t i = 1; i < keys.size() && i < english.size() && i < own.size(); ++i) {
        const std::string& englishText = english[i].empty() ? keys[i] : english[i];
        const TextPattern englishPattern(englishText);
        // A text that the language says as English does is shown as it stands, unless what fills
        // its placeholders is translated: "Puder Level 3".
        if (own[i].empty() || (own[i] == englishText && !englishPattern.hasPlaceholders())) {
            continue;
        }
        add(englishText, own[i]);
        if (const std::string plainEnglish = withoutStoryMarks(englishText),
            plainOwn = withoutStoryMarks(own[i]);
            plainEnglish != englishText || plainOwn != own[i]) {
            add(plainEnglish, plainOwn);
        }
    }
}

void TextCatalogue::add(const std::string& english, const std::string& own) {
    const size_t index = english_.patterns.size();
    for (auto [side, text] : {std::pair{&english_, &english}, std::pair{&own_, &own}}) {
        const TextPattern& pattern = side->patterns.emplace_back(*text);
        if (!pattern.hasPlaceholders()) {
            side->plain[*text].push_back(index);
        } else if (pattern.hasWords() || pattern.marksOneValue()) {
            // A unit of time, as "{count} h", is read as a text of its own: joined to another it
            // makes "23 h 59 min".
            side->withPlaceholders.push_back(index);
        } else {
            side->joining.push_back(index);
        }
    }
}

std::vector<std::string> TextCatalogue::englishOf(std::string_view shown) const {
    return convert(shown, own_, english_);
}

std::vector<std::string> TextCatalogue::translationsOf(std::string_view english) const {
    return convert(english, english_, own_);
}

/// Each way in which the pattern reads with every value read back.
void TextCatalogue::joinEach(const TextPattern::Values& values, const Side& from, const Side& to,
                             const TextPattern& joined, std::vector<std::string>& texts) const {
    std::vector<TextPattern::Values> ways{{}};
    for (const auto& [name, value] : values) {
        // A text of one placeholder alone joins nothing.
        const std::vector<std::string> read =
            values.size() > 1 ? convert(value, from, to) : std::vector<std::string>();
        std::vector<TextPattern::Values> longer;
        for (const TextPattern::Values& way : ways) {
            for (const std::string& text : read) {
                if (longer.size() < MOST_JOINED) {
                    longer.push_back(way);
                    longer.back()[name] = text;
                }
            }
        }
        ways = std::move(longer);
    }
    for (const TextPattern::Values& way : ways) {
        texts.push_back(joined.filled(way));
    }
}

/// A placeholder's value is a number, a name or a text of the catalogue itself, which is read
/// back as well.
std::vector<std::string> TextCatalogue::convert(std::string_view text, const Side& from,
                                                const Side& to) const {
    const std::string key(text);
    if (const auto known = from.seen.find(key); known != from.seen.end()) {
        return known->second;
    }
    std::vector<std::string> converted;
    if (const auto found = from.plain.find(key); found != from.plain.end()) {
        for (const size_t index : found->second) {
            converted.push_back(to.patterns[index].filled({}));
        }
    }
    for (const size_t index : from.withPlaceholders) {
        if (std::optional<TextPattern::Values> values = from.patterns[index].match(text)) {
            for (auto& [name, value] : *values) {
                if (const std::vector<std::string> read = convert(value, from, to); !read.empty()) {
                    value = read.front();
                }
            }
            converted.push_back(to.patterns[index].filled(*values));
        }
    }
    for (const size_t index :
         text.size() <= LONGEST_JOINED ? from.joining : std::vector<size_t>()) {
        for (const TextPattern::Values& values : from.patterns[index].allMatches(text)) {
            joinEach(values, from, to, to.patterns[index], converted);
        }
    }
    // The game writes a count after some texts itself: "Rewarded Videos 1/5".
    if (const size_t space = text.rfind(' ');
        converted.empty() && space != std::string_view::npos && isCount(text.substr(space + 1))) {
        for (const std::string& head : convert(text.substr(0, space), from, to)) {
            converted.push_back(head + std::string(text.substr(space)));
        }
    }
    if (from.seen.size() >= MOST_REMEMBERED) {
        from.seen.clear();
    }
    from.seen.emplace(key, converted);
    return converted;
}
