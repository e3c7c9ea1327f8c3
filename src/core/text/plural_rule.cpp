#include "core/text/plural_rule.h"

#include <cctype>

namespace {

/// Reads the rule's expression and works it out for one count as it goes, by C's precedence:
/// ?: below ||, &&, == !=, < <= > >=, + -, * / %, and ! with parentheses at the top.
class Evaluation {
public:
    Evaluation(std::string_view text, long long n) : text_(text), n_(n) {}

    /// Empty unless the whole text is one expression.
    std::optional<long long> run() {
        const long long value = conditional();
        skipSpace();
        return isValid_ && at_ == text_.size() ? std::optional(value) : std::nullopt;
    }

private:
    long long conditional() {
        const long long condition = logicalOr();
        if (!take("?")) {
            return condition;
        }
        const long long ifTrue = conditional();
        expect(":");
        const long long ifFalse = conditional();
        return condition ? ifTrue : ifFalse;
    }

    long long logicalOr() {
        long long value = logicalAnd();
        while (take("||")) {
            const long long right = logicalAnd();
            value = value || right;
        }
        return value;
    }

    long long logicalAnd() {
        long long value = equality();
        while (take("&&")) {
            const long long right = equality();
            value = value && right;
        }
        return value;
    }

    long long equality() {
        long long value = relation();
        while (true) {
            if (take("==")) {
                value = value == relation();
            } else if (take("!=")) {
                value = value != relation();
            } else {
                return value;
            }
        }
    }

    long long relation() {
        long long value = sum();
        while (true) {
            if (take("<=")) {
                value = value <= sum();
            } else if (take(">=")) {
                value = value >= sum();
            } else if (take("<")) {
                value = value < sum();
            } else if (take(">")) {
                value = value > sum();
            } else {
                return value;
            }
        }
    }

    long long sum() {
        long long value = product();
        while (true) {
            if (take("+")) {
                value += product();
            } else if (take("-")) {
                value -= product();
            } else {
                return value;
            }
        }
    }

    long long product() {
        long long value = unary();
        while (true) {
            if (take("*")) {
                value *= unary();
            } else if (take("/")) {
                const long long divisor = unary();
                value = divisor == 0 ? 0 : value / divisor;
            } else if (take("%")) {
                const long long divisor = unary();
                value = divisor == 0 ? 0 : value % divisor;
            } else {
                return value;
            }
        }
    }

    long long unary() {
        if (take("!")) {
            return !unary();
        }
        if (take("(")) {
            const long long value = conditional();
            expect(")");
            return value;
        }
        if (take("n")) {
            return n_;
        }
        skipSpace();
        long long value = 0;
        const size_t start = at_;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            value = value * 10 + (text_[at_++] - '0');
        }
        isValid_ = isValid_ && at_ > start;
        return value;
    }

    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }

    /// Steps over the token if it comes next; "!" is not the start of "!=".
    bool take(std::string_view token) {
        skipSpace();
        if (!text_.substr(at_).starts_with(token) ||
            (token == "!" && text_.substr(at_).starts_with("!="))) {
            return false;
        }
        at_ += token.size();
        return true;
    }

    void expect(std::string_view token) { isValid_ = take(token) && isValid_; }

    std::string_view text_;
    long long n_;
    size_t at_ = 0;
    bool isValid_ = true;
};

} // namespace

std::optional<PluralRule> PluralRule::parse(std::string_view expression) {
    if (!Evaluation(expression, 0).run()) {
        return std::nullopt;
    }
    return PluralRule(std::string(expression));
}

int PluralRule::formFor(long long count) const {
    const long long form = Evaluation(expression_, count).run().value_or(0);
    return form < 0 ? 0 : static_cast<int>(form);
}
