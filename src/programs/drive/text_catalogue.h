#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// A text of the catalogue read as the pieces around its placeholders: "Level {level}" is the
/// piece "Level ", the placeholder "level" and an empty piece.
class TextPattern {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    explicit TextPattern(std::string_view text);

    /// What stands in each placeholder where the shown text is this one with something in each.
    std::optional<Values> match(std::string_view shown) const;
    /// Every way in which the shown text is this one with something in each placeholder.
    std::vector<Values> allMatches(std::string_view shown) const;
    /// The text with the values in its placeholders; one without a value keeps its braces.
    std::string filled(const Values& values) const;

    bool hasPlaceholders() const { return !names_.empty(); }
    /// Whether the text says something beside its placeholders, so that it cannot pass for any.
    bool hasWords() const;
    /// Whether the text is one value with a mark beside it, as "{count}h" or "{count} T." are.
    bool marksOneValue() const;

private:
    /// One more than the names.
    std::vector<std::string> pieces_;
    std::vector<std::string> names_;
};

/// The running language's texts beside the English ones, so that a script written in English
/// finds what the screen shows in another language.
class TextCatalogue {
public:
    /// Null in English, and while the texts are turned round.
    static const TextCatalogue* running();

    explicit TextCatalogue(const std::string& language);

    /// A list of the built texts, "keys" or a language, each entry beside the same key.
    static std::vector<std::string> readList(const std::string& name);

    /// The English texts that the shown one may have come from, placeholders filled as shown.
    std::vector<std::string> englishOf(std::string_view shown) const;
    /// What the English text, placeholders filled in, reads in the language.
    std::vector<std::string> translationsOf(std::string_view english) const;

private:
    /// The texts of one language, each found by its index.
    struct Side {
        std::vector<TextPattern> patterns;
        std::unordered_map<std::string, std::vector<size_t>> plain;
        std::vector<size_t> withPlaceholders;
        /// Texts of nothing but placeholders and the signs between them, which join other texts.
        std::vector<size_t> joining;
        mutable std::unordered_map<std::string, std::vector<std::string>> seen;
    };

    /// A text and its translation, under one index on both sides.
    void add(const std::string& english, const std::string& own);
    std::vector<std::string> convert(std::string_view text, const Side& from, const Side& to) const;
    void joinEach(const TextPattern::Values& values, const Side& from, const Side& to,
                  const TextPattern& joined, std::vector<std::string>& texts) const;

    Side english_;
    Side own_;
};
