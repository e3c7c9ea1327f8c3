/*
 * Reads a plural rule by recursive descent and works it out in the same pass, keeping no tree.
 * Parsing runs the expression once with a count of 0, just to see that it reads to its end, and
 * each later count reads the text again. Both branches of ?: and both sides of && and || are
 * worked out whatever the condition, as their text has to be stepped over anyway. Division and
 * remainder by 0 give 0, so a branch that is not chosen cannot stop the program that way.
 */
#include "core/text/plural_rule.h"

#include <cctype>

namespace {

/// A binary operator of C, by its precedence: 0 binds loosest.
struct Operator {
    std::string_view token;
    int level;
    long long (*apply)(long long, long long);
};

// Within a level, a token comes before any that it begins with: "<=" before "<".
constexpr Operator OPERATORS[] = {
    {"||", 0, [](long long a, long long b) -> long long { return a || b; }},
    {"&&", 1, [](long long a, long long b) -> long long { return a && b; }},
    {"==", 2, [](long long a, long long b) -> long long { return a == b; }},
    {"!=", 2, [](long long a, long long b) -> long long { return a != b; }},
    {"<=", 3, [](long long a, long long b) -> long long { return a <= b; }},
    {">=", 3, [](long long a, long long b) -> long long { return a >= b; }},
    {"<", 3, [](long long a, long long b) -> long long { return a < b; }},
    {">", 3, [](long long a, long long b) -> long long { return a > b; }},
    {"+", 4, [](long long a, long long b) { return a + b; }},
    {"-", 4, [](long long a, long long b) { return a - b; }},
    {"*", 5, [](long long a, long long b) { return a * b; }},
    {"/", 5, [](long long a, long long b) { return b == 0 ? 0 : a / b; }},
    {"%", 5, [](long long a, long long b) { return b == 0 ? 0 : a % b; }},
};
constexpr int LEVELS = 6;

/// Reads the rule's expression and works it out for one count as it goes: ?: binds loosest, then
/// the binary operators, then ! and parentheses.
class Evaluation {
public:
    Evaluation(std::string_view text, long long n) : text_(text), n_(n) {}

    /// Empty unless the whole text is one expression.
    std::optional<long long> run() {
        const long long value = conditional();
        skipSpace();
        // Text left over fails the rule: in "n 1" the reading stops before the 1.
        return isValid_ && at_ == text_.size() ? std::optional(value) : std::nullopt;
    }

private:
    long long conditional() {
        const long long condition = binary(0);
        if (!take("?")) {
            return condition;
        }
        const long long ifTrue = conditional();
        expect(":");
        // Recursing here groups a chain from the right: "a ? 0 : b ? 1 : 2" is a ? 0 : (b ? 1 :
        // 2).
        const long long ifFalse = conditional();
        return condition ? ifTrue : ifFalse;
    }

    // Operands come from the next tighter level, and the loop groups equals from the left: 10 - 3
    // - 2 is 5. With n = 21, "n%10==1" first makes 21 % 10 = 1 at level 5, then compares 1 == 1 at
    // level 2.
    long long binary(int level) {
        if (level == LEVELS) {
            return unary();
        }
        long long value = binary(level + 1);
        while (const Operator* found = takeOperator(level)) {
            value = found->apply(value, binary(level + 1));
        }
        return value;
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
        // No digit means that an operand is missing, as in "n +". Reading goes on, but the flag
        // stays down.
        isValid_ = isValid_ && at_ > start;
        return value;
    }

    const Operator* takeOperator(int level) {
        for (const Operator& each : OPERATORS) {
            if (each.level == level && take(each.token)) {
                return &each;
            }
        }
        return nullptr;
    }

    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }

    /// Steps over the token if it comes next; "!" is not the start of "!=".
    bool take(std::string_view token) {
        skipSpace();
        const std::string_view rest = text_.substr(at_);
        if (!rest.starts_with(token) || (token == "!" && rest.starts_with("!="))) {
            return false;
        }
        at_ += token.size();
        return true;
    }

    // Calls take first, so that the token is stepped over even when the text has already failed.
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
    // Whether a text is valid does not depend on the count, so a rule that parse let through does
    // not need the fallback of 0.
    const long long form = Evaluation(expression_, count).run().value_or(0);
    return form < 0 ? 0 : static_cast<int>(form);
}
