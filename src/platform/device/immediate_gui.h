#pragma once

#include "platform/base/event.h"
#include "platform/base/geometry.h"

#include <string>
#include <string_view>
#include <vector>

class Canvas;
struct InputEvent;

/// Developer controls over the game, declared anew in every frame. Positions and sizes are pixels
/// from the screen's top left corner.
namespace ImmediateGui {

/// Emitted once a frame; its listeners declare their controls.
Event<>& onPass();
/// Off, no pass runs and nothing shows.
void setEnabled(bool enabled);
void setFontSize(float pixels);

/// A button outside every window.
bool floatingButton(std::string_view text, Vec2 position, Vec2 size);
/// Controls go from top to bottom of a window. A window declared later lies on top.
void window(int id, std::string_view title, Vec2 position, Vec2 size,
            const Callback<void()>& content);
/// Fills the rest of the window, and scrolls by the wheel or by dragging.
void scrollView(const Callback<void()>& content);
/// Puts each of `count` columns beside the last; they share the width.
void columns(int count, const Callback<void(int column)>& content);

/// A width of 0 fills the line.
bool button(std::string_view text, Vec2 size);
void label(std::string_view text, float fontSize, bool bold = false);
/// These two give the text as it has been edited.
std::string textField(std::string_view text);
std::string textArea(std::string_view text);
void space(float pixels);

/// A control that the last pass showed, in the pixels of an `InputEvent`.
struct ShownControl {
    std::string text;
    Rect rect;
};
/// Back to front.
const std::vector<ShownControl>& shownControls();

/// For the engine: true when the event is not for the game.
bool takeInput(const InputEvent& event);
void runPass();
void draw(Canvas& canvas);
void shutDown();

} // namespace ImmediateGui
