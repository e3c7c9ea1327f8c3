/*
 * Lets the player edit a label's text while it has the focus, which one field at a time can hold.
 * Typing and erasing both go through `edit`, which stores the text before it tells listeners.
 * Drawing shows a blinking caret with the focus, or the hint in an empty field without it.
 */
#include "platform/ui/text_field.h"

#include "platform/base/main_loop.h"
#include "platform/base/utf8.h"
#include "platform/render/canvas.h"
#include "platform/scene/layouts.h"

#include <cmath>

REGISTER_ELEMENT(TextField, "field");

namespace {

constexpr double CARET_PERIOD = 1;
constexpr float CARET_WIDTH = 4;

Weak<TextField> focusedField;

bool isControl(char32_t character) {
    return character < U' ' || character == U'\x7F';
}

} // namespace

TextField::TextField() {
    setTouchable(true);
    TextFormat format = block().format();
    // Typed text must show as it is, not be read as markup.
    format.markup = false;
    format.wrap = false;
    setFormat(format);
}

TextField* TextField::focused() {
    // An inactive field keeps its claim, and takes the keyboard again once active if no other has
    // claimed it.
    return focusedField && focusedField->isActiveInTree() ? focusedField.get() : nullptr;
}

void TextField::focus() {
    focusedField = this;
}

void TextField::unfocus() {
    // Another field's focus is left alone.
    if (focusedField == this) {
        focusedField = nullptr;
    }
}

void TextField::type(std::string_view typed) {
    std::u32string characters = Utf8::decode(text());
    for (const char32_t character : Utf8::decode(typed)) {
        // The limit counts code points, not bytes: with a limit of 5, typing "xyz" after "abcd"
        // gives "abcdx". Control characters such as line breaks are skipped.
        if (!isControl(character) && (maxLength_ == 0 || std::ssize(characters) < maxLength_)) {
            characters += character;
        }
    }
    edit(Utf8::encode(characters));
}

void TextField::eraseLast() {
    std::u32string characters = Utf8::decode(text());
    if (!characters.empty()) {
        characters.pop_back();
        edit(Utf8::encode(characters));
    }
}

void TextField::edit(const std::string& edited) {
    if (edited != text()) {
        setText(edited);
        changed.emit();
    }
}

void TextField::submit() {
    // Comes before the event, so that a listener can focus a field without this undoing it.
    unfocus();
    submitted.emit();
}

void TextField::configure(const Attributes& attributes) {
    Label::configure(attributes);
    attributes.read("maxLength", maxLength_);
    attributes.read("hintColor", hintColor_);
    if (const auto hint = attributes.get<std::string>("hintText")) {
        hint_.setText(translate(*hint));
    }
}

void TextField::draw(Canvas& canvas) {
    Label::draw(canvas);
    if (focused() == this) {
        drawCaret(canvas);
    } else if (text().empty()) {
        hint_.setFormat(block().format());
        drawBlock(canvas, hint_, hintColor_.withAlpha(hintColor_.a * worldAlpha()));
    }
}

void TextField::drawCaret(Canvas& canvas) const {
    // The caret shows in the first half of each period: at 0.3, but not at 0.7.
    if (std::fmod(MainLoop::time(), CARET_PERIOD) > CARET_PERIOD / 2) {
        return;
    }
    const Vec2 center = block().endPosition(rect(), verticalAlign()) + Vec2{CARET_WIDTH, 0};
    canvas.fill(worldTransform(), Rect::around(center, {CARET_WIDTH, block().fittedFontSize()}),
                drawColor());
}

void TextField::onClicked() {
    focus();
    Label::onClicked();
}

void TextField::onDestroyed() {
    Label::onDestroyed();
    changed.clear();
    submitted.clear();
}
