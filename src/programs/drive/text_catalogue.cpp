#include "programs/drive/text_catalogue.h"

#include "core/storage/json_resource.h"
#include "core/text/translation.h"

#include <algorithm>
#include <cctype>

namespace {

/// Past this many texts remembered, a side forgets them, as counters and clocks make new ones.
constexpr size_t MOST_REMEMBERED = 4096;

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
        if (own[i].empty() || own[i] == englishText) {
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
        } else if (pattern.hasWords()) {
            side->withPlaceholders.push_back(index);
        }
    }
}

std::vector<std::string> TextCatalogue::englishOf(std::string_view shown) const {
    return convert(shown, own_, english_);
}

std::vector<std::string> TextCatalogue::translationsOf(std::string_view english) const {
    return convert(english, english_, own_);
}

/// A placeholder's value is a number or a name, which may be a text of the catalogue itself.
const std::vector<std::string>& TextCatalogue::convert(std::string_view text, const Side& from,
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
        std::optional<TextPattern::Values> values = from.patterns[index].match(text);
        if (!values) {
            continue;
        }
        for (auto& [name, value] : *values) {
            if (const auto plain = from.plain.find(value); plain != from.plain.end()) {
                value = to.patterns[plain->second.front()].filled({});
            }
        }
        converted.push_back(to.patterns[index].filled(*values));
    }
    if (from.seen.size() >= MOST_REMEMBERED) {
        from.seen.clear();
    }
    return from.seen.emplace(key, std::move(converted)).first->second;
}
