#pragma once

#include "platform/render/atlas_textures.h"

class Canvas;

/// The least that OpenGL needs to show a canvas's quads: textured, tinted and blended, from one
/// buffer made beforehand, in one draw call, with no clips, greys or smooth letters. It is the
/// yardstick of the renderer.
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
