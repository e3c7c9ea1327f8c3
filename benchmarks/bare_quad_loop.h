#pragma once

#include "platform/render/atlas_textures.h"

class Canvas;

/// The least that OpenGL needs to show a canvas's quads: each from its own texture, tinted and
/// blended, into a window of the canvas's size, from one buffer made beforehand, with no clips
/// but the scissor's, no greys and no smooth letters. It fills the same pixels as the renderer
/// with the cheapest program that can, and is the renderer's yardstick.
class BareQuadLoop {
public:
    /// Takes the pictures that the canvas has claimed from the atlas.
    explicit BareQuadLoop(const Canvas& canvas);

    void draw() const;

private:
    const Canvas& canvas_;
    AtlasTextures textures_;
    unsigned program_ = 0;
    unsigned vertexArray_ = 0;
};
