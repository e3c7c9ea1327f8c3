#pragma once

#include "platform/base/geometry.h"
#include "platform/render/image.h"

class Canvas;

/// Turns canvases into pixels with OpenGL ES.
namespace Renderer {

/// Draws into the window, whose GL context must be current.
void drawToWindow(const Canvas& canvas, Color background);

/// Draws off screen and reads the result back; `Sprite::fromImage` makes a texture of it. Without a
/// window it opens a context of its own, which needs no display. Throws when there is none to have.
Image drawToImage(const Canvas& canvas, Color background = {0, 0, 0, 0});

/// Frees everything on the graphics card. Call it before the context goes.
void shutDown();

} // namespace Renderer
