#pragma once

#include "platform/base/geometry.h"
#include "platform/render/image.h"
#include "platform/render/picture.h"

#include <span>

class Canvas;

/// Turns canvases into pixels with OpenGL ES.
namespace Renderer {

/// Draws into the window, whose GL context must be current: anew inside `changes` (see
/// `Canvas::changesFrom`), which must hold every pixel that differs from the last call's canvas;
/// the rest keeps what that call drew. A first draw, or one of a new size, draws everything.
void drawToWindow(const Canvas& canvas, std::span<const Rect> changes, Color background);
/// What the window's last draw left, as it shows.
Image readWindowFrame();
/// Sends what the atlas has for the graphics card, as a draw would first: for a frame that
/// presents nothing while pictures are still on their way.
void sendPictures();

/// Draws off screen and reads the result back. Without a window it opens a context of its own,
/// which needs no display. Throws when there is none to have.
Image drawToImage(const Canvas& canvas, Color background = {0, 0, 0, 0});
/// Draws off screen into a texture that stays on the graphics card, so that nothing waits for the
/// drawing to end, and the pixels are never copied. `Sprite::fromPicture` shows it.
Picture drawToPicture(const Canvas& canvas, Color background = {0, 0, 0, 0});

/// Frees everything on the graphics card. Call it before the context goes.
void shutDown();

} // namespace Renderer
