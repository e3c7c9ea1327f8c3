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
/// The same, for a window that shows only the changes (`GlContext::showParts`): of its back buffer,
/// only they are drawn.
void drawChangesToWindow(const Canvas& canvas, std::span<const Rect> changes, Color background);
/// The same, for a window whose back buffer goes on holding what it shows, as one shown whole and
/// in parts by `GlContext::showParts`: draws into it, with no frame kept beside it. Where it holds
/// no frame of the canvas's size, as after a swap, or where what lies under an animation is drawn
/// anew, it draws everything, and tells so, for the window to show everything.
bool drawIntoBackBuffer(const Canvas& canvas, std::span<const Rect> changes, Color background);
/// The canvas drawn whole where the window's last draw went: into the back buffer that
/// `drawIntoBackBuffer` draws into, as a window's pixels fall on the edges of shapes otherwise than
/// those of a surface off screen, or else off screen. Where a frame drawn in parts left the back
/// buffer as the canvas shows, it leaves it so.
Image drawWholeWhereShown(const Canvas& canvas, Color background);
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

/// Draws anew, inside `areas` (whole pixels of the canvas), a picture that `drawToPicture` made of
/// a canvas of this one's size; the rest of it keeps what it holds.
void drawIntoPicture(const Canvas& canvas, const Picture& picture, std::span<const Rect> areas,
                     Color background = {0, 0, 0, 0});

/// Frees everything on the graphics card. Call it before the context goes.
void shutDown();

} // namespace Renderer
