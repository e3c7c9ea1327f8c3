#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Which of a language's plural forms a count takes. The rule is the one that the language's
/// catalogue gives in its header, in the C syntax of gettext:
/// "n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2".
class PluralRule {
public:
    /// English's: one, and every other count.
    PluralRule() = default;
    /// Empty when the text is no such rule.
    static std::optional<PluralRule> parse(std::string_view expression);

    /// At least 0; a rule may name a form that the text lacks, and the caller then takes its last.
    int formFor(long long count) const;
    const std::string& expression() const { return expression_; }

private:
    explicit PluralRule(std::string expression) : expression_(std::move(expression)) {}

    std::string expression_ = "n != 1";
};
