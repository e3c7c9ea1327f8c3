/*
 * Turns phrases into the taps, drags, wheel turns and keys that the driver sends to the game. The
 * targets resolve a text, a widget or a pixel to a screen position, or to nothing; commands that
 * need one go through `positionOf`, which fails the run when nothing is found. Positions have y
 * growing upwards, so screenshot coordinates are flipped on the way in. `press`, `move` and
 * `release` are the parts of one gesture and rely on the finger position that the driver keeps
 * between them.
 */
#include "platform/device/application.h"
#include "platform/ui/ui_root.h"
#include "programs/drive/driver.h"
#include "programs/drive/screen_contents.h"
#include "programs/drive/script/phrase.h"

namespace {

using enum InputEvent::Type;

Vec2 positionOf(const Phrase& phrase, size_t argument) {
    const std::optional<Vec2> position = phrase.locate(argument);
    if (!position) {
        Driver::fail(fmt::format("\"{}\" is not visible", phrase.text(argument)));
    }
    return *position;
}

void tap(Driver& driver, const Phrase& phrase) {
    driver.tap(positionOf(phrase, 0));
}

void doubleTap(Driver& driver, const Phrase& phrase) {
    // Located once, so that the second tap lands on the same point even if the first changes the
    // screen.
    const Vec2 position = positionOf(phrase, 0);
    driver.tap(position);
    driver.tap(position);
}

void drag(Driver& driver, const Phrase& phrase) {
    // Both ends are located before the drag starts, so a target that appears only during it is not
    // found.
    driver.drag(positionOf(phrase, 0), positionOf(phrase, 1));
}

void press(Driver& driver, const Phrase& phrase) {
    driver.send({Press, positionOf(phrase, 0)});
}

void moveFinger(Driver& driver, const Phrase& phrase) {
    driver.moveFinger(positionOf(phrase, 0));
}

/// A held mouse button goes on reporting from beyond the window's edge.
void moveFingerOutside(Driver& driver, const Phrase&) {
    driver.moveFinger({-100, -100});
}

void release(Driver& driver, const Phrase&) {
    // Lets go wherever the finger last was, so no target is needed, even after `move outside`.
    driver.send({Release, driver.finger()});
}

void turnWheel(Driver& driver, const Phrase& phrase) {
    const Vec2 position = positionOf(phrase, 1);
    // The pointer has to be over the target before the wheel turns there.
    driver.send({Move, position});
    driver.send({Wheel, position, {0, float(phrase.number(0))}});
}

/// Turns the wheel down over the list until the target shows, and a notch more to show it whole.
void scrollTo(Driver& driver, const Phrase& phrase) {
    constexpr int MAX_NOTCHES = 60;
    constexpr int SETTLE_MS = 300;
    const Vec2 position = positionOf(phrase, 0);
    for (int notch = 0; notch < MAX_NOTCHES; ++notch) {
        // Read before the notch but acted on after it, which gives the extra notch. A target
        // visible from the start is scrolled by one notch as well.
        const bool isVisible = phrase.locate(1).has_value();
        driver.send({Move, position});
        driver.send({Wheel, position, {0, -1}});
        driver.wait(SETTLE_MS);
        if (isVisible) {
            break;
        }
    }
    // Called for its failure alone: the run stops here if the target is not visible after the last
    // notch.
    positionOf(phrase, 1);
}

void type(Driver& driver, const Phrase& phrase) {
    driver.send({.type = Text, .text = phrase.text(0)});
}

void erase(Driver& driver, const Phrase& phrase) {
    for (int i = 0; i < phrase.number(0); ++i) {
        driver.send({Backspace});
        driver.runFrames();
    }
}

void pressKey(Driver& driver, const Phrase& phrase) {
    driver.send({phrase.text(0) == "back" ? Back : Enter});
    driver.runFrames();
}

/// Scripts count pixels as a screenshot does, from the top.
std::optional<Vec2> atPixel(const Phrase& phrase) {
    // On a screen 960 high, y 100 from the top becomes 860 from the bottom.
    const Vec2 position{float(phrase.number(0)), float(Screen::height() - phrase.number(1))};
    // A point off the screen counts as not visible, so a condition can test it without failing the
    // run.
    return Rect{{}, Screen::size()}.contains(position) ? std::optional(position) : std::nullopt;
}

/// A pixel of a screenshot at the size that the scripts are written for, wherever the interface
/// puts that place on this screen: the same point of the 9:16 column, scaled with it.
std::optional<Vec2> atScriptPixel(const Phrase& phrase) {
    constexpr Vec2 SCRIPT_SIZE{540, 960};
    const Vec2 scale = UiRoot::REFERENCE_SIZE / SCRIPT_SIZE;
    // Measured from the centre: script pixel 270, 480 gives 0, 0, and 270, 240 lies 240 script
    // pixels above it, times the scale.
    const Vec2 world{(float(phrase.number(0)) - SCRIPT_SIZE.x / 2) * scale.x,
                     (SCRIPT_SIZE.y / 2 - float(phrase.number(1))) * scale.y};
    const Vec2 position = UiRoot::toPixels(world);
    return Rect{{}, Screen::size()}.contains(position) ? std::optional(position) : std::nullopt;
}

const Command COMMANDS[] = {
    {"tap TARGET", tap},
    {"double-tap TARGET", doubleTap},
    {"drag TARGET to TARGET", drag},
    {"press TARGET", press},
    {"move to TARGET", moveFinger},
    {"move outside", moveFingerOutside},
    {"release", release},
    {"wheel N over TARGET", turnWheel},
    {"scroll TARGET to TARGET", scrollTo},
    {"type TEXT", type},
    {"erase N", erase},
    {"back|enter", pressKey},
};

const Target TARGETS[] = {
    {"TEXT", [](const Phrase& phrase) { return ScreenContents::findText(phrase.text(0)); }},
    {"WIDGET", [](const Phrase& phrase) { return ScreenContents::findWidget(phrase.text(0)); }},
    {"at X Y", atPixel},
    {"at X Y of 540x960", atScriptPixel},
};

} // namespace
