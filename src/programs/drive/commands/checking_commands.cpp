/*
 * Lets a script test and print what the running game shows and holds. A condition turns its phrase
 * into a bool; `expect` fails the run on a false one, and `not` asks another condition through the
 * same Phrase::holds, so conditions nest. The state conditions fetch their value by path from
 * GameState and rely on `compare`, where a number and a word have no order. The printing commands
 * write one line of JSON each.
 */
#include "platform/base/arithmetic.h"
#include "platform/base/strings.h"
#include "platform/device/application.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/screen_contents.h"
#include "programs/drive/script/phrase.h"

namespace {

void expect(Driver&, const Phrase& phrase) {
    if (!phrase.holds(0)) {
        Driver::fail("it does not hold");
    }
}

/// Numbers compare by value and anything else by its text. Null is neither more nor less.
std::partial_ordering compare(const JSONType& value, const std::string& wanted) {
    // Only a JSON number is compared by value: 10 against "9" is greater, though as text "10"
    // sorts before "9".
    if (const std::optional<double> number = Strings::parseDouble(wanted);
        number && value.isNumber()) {
        return value.toDouble() <=> *number;
    }
    const std::string text = value.text() ? *value.text() : value.ToString();
    // A number against a word is unordered too, unless their texts are equal.
    if (text != wanted && (value.isNull() || value.isNumber())) {
        return std::partial_ordering::unordered;
    }
    return text <=> wanted;
}

bool stateCompares(const Phrase& phrase) {
    const std::partial_ordering order = compare(GameState::at(phrase.text(0)), phrase.text(2));
    const std::string& comparison = phrase.text(1);
    if (comparison == "!=") {
        // Unordered is not equal, so `!=` holds for a null against 5 while the other operators
        // fail.
        return order != 0;
    }
    // The last character admits equality and the first a direction, so `<=` passes for both. `!=`
    // also ends with `=` and has to be answered before this.
    return (order == 0 && comparison.ends_with('=')) ||
           (order < 0 && comparison.starts_with('<')) || (order > 0 && comparison.starts_with('>'));
}

bool stateContains(const Phrase& phrase) {
    const JSONType value = GameState::at(phrase.text(0));
    if (value.text()) {
        return Strings::contains(*value.text(), phrase.text(1));
    }
    // Anything that is not an array counts as an empty one and contains nothing. In [1, 2], "2.0"
    // is found, by value.
    for (const JSONType& element : value.toArray().value_or(JSONArray())) {
        if (compare(element, phrase.text(1)) == 0) {
            return true;
        }
    }
    return false;
}

/// A `rect` is x, y, width and height in the pixels of a screenshot.
void printScreen(Driver&, const Phrase&) {
    JSONArray widgets;
    for (const ScreenContents::Item& item : ScreenContents::all()) {
        // The rect's y grows upwards: on a screen 960 high, a top edge at 900 is printed as 60.
        const std::vector<int> rect{
            Math::roundToInt(item.rect.min.x), Math::roundToInt(Screen::size().y - item.rect.max.y),
            Math::roundToInt(item.rect.width()), Math::roundToInt(item.rect.height())};
        widgets.Add(JSONObject{
            {"path", item.path}, {"text", item.text}, {"rect", rect}, {"tappable", item.tappable}});
    }
    fmt::print("{}\n", widgets.ToString());
}

void printState(Driver&, const Phrase&) {
    fmt::print("{}\n", GameState::all().ToString());
}

void printStateAt(Driver&, const Phrase& phrase) {
    fmt::print("{}\n", GameState::at(phrase.text(0)).ToString());
}

void screenshot(Driver& driver, const Phrase& phrase) {
    driver.screenshot(phrase.text(0));
}

void allowError(Driver& driver, const Phrase& phrase) {
    driver.allowError(phrase.text(0));
}

const Command COMMANDS[] = {
    {"expect CONDITION", expect},       {"print state", printState},
    {"print state PATH", printStateAt}, {"print screen", printScreen},
    {"screenshot FILE", screenshot},    {"allow error TEXT", allowError, Command::Role::Setting},
};

const Condition CONDITIONS[] = {
    {"text TEXT",
     [](const Phrase& phrase) { return ScreenContents::findText(phrase.text(0)).has_value(); }},
    {"visible TARGET", [](const Phrase& phrase) { return phrase.locate(0).has_value(); }},
    {"not CONDITION", [](const Phrase& phrase) { return !phrase.holds(0); }},
    {"state PATH OP VALUE", stateCompares},
    {"state PATH contains VALUE", stateContains},
};

} // namespace
