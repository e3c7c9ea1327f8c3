#pragma once

#include "platform/base/geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Driver;
class Phrase;

/// A word of a script line.
struct ScriptWord {
    std::string text;
    bool isQuoted = false;
};

/// One form that a part of a script line can take. Defining one anywhere in this program adds it to
/// the language:
///
///     const Command givenCoins{"given coins N", [](Driver& driver, const Phrase& phrase) {
///         addCoins(phrase.number(0));
///     }};
///
/// The pattern's words in capitals are its arguments, counted from 0: `N`, `X` and `Y` are whole
/// numbers; `DURATION` is like 500ms, 3s, 2m, 4h or 1d; `TEXT` stands in quotes; `OP` compares;
/// `WIDGET` is not quoted; `TARGET` and `CONDITION` are phrases of that kind; any other is a single
/// word. `on|off` is an argument too, and one of those words.
class PhraseForm {
public:
    enum class Kind { Command, Condition, Target };

    PhraseForm(const PhraseForm&) = delete;

    /// The form of that kind which the words fit, with their arguments; a tie goes to the form with
    /// more fixed words.
    static std::optional<Phrase> match(Kind kind, const std::vector<ScriptWord>& words);
    /// The patterns of all forms of a kind, sorted.
    static std::vector<std::string> patterns(Kind kind);

protected:
    PhraseForm(Kind kind, std::string_view pattern);

private:
    std::optional<Phrase> matchWords(const std::vector<ScriptWord>& words) const;

    Kind kind_;
    std::vector<std::string> pattern_;
};

/// What a script line does. It fails by `Driver::fail`, or any other exception.
struct Command : PhraseForm {
    enum class Role {
        /// Acts on the game, which is launched for it if it has not been.
        Play,
        /// Needs no game.
        Aside,
        /// Needs no game, and is repeated for the new process after a restart.
        Setting,
    };
    using Action = std::function<void(Driver&, const Phrase&)>;

    Command(std::string_view pattern, Action run, Role role = Role::Play)
        : PhraseForm(Kind::Command, pattern), run(std::move(run)), role(role) {}

    Action run;
    Role role;
};

/// Something that `expect` and `until` can ask.
struct Condition : PhraseForm {
    using Test = std::function<bool(const Phrase&)>;

    Condition(std::string_view pattern, Test holds)
        : PhraseForm(Kind::Condition, pattern), holds(std::move(holds)) {}

    Test holds;
};

/// Something that can be touched: where it is, in the pixels of an `InputEvent`, if it is visible.
struct Target : PhraseForm {
    using Locator = std::function<std::optional<Vec2>(const Phrase&)>;

    Target(std::string_view pattern, Locator locate)
        : PhraseForm(Kind::Target, pattern), locate(std::move(locate)) {}

    Locator locate;
};

/// Words that fit a form, and the arguments that they give it.
class Phrase {
public:
    const std::string& text(size_t argument) const { return arguments_.at(argument).text; }
    int number(size_t argument) const;
    int64_t milliseconds(size_t argument) const;
    /// Whether a `CONDITION` holds now.
    bool holds(size_t argument) const;
    /// Where a `TARGET` is now, if it is visible.
    std::optional<Vec2> locate(size_t argument) const;

    /// For a phrase that was matched as a command.
    const Command& command() const { return static_cast<const Command&>(*form_); }

private:
    friend class PhraseForm;

    struct Argument {
        std::string text;
        /// The one phrase of a `TARGET` or a `CONDITION`.
        std::vector<Phrase> inner;
    };

    const PhraseForm* form_ = nullptr;
    std::vector<Argument> arguments_;
};
