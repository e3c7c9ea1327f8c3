#pragma once

/// The renderer's programs: one for all that a canvas holds, in two forms, the blur and a copy.
namespace Shaders {

/// Without a version, which comes first: the same for every program that draws canvases.
inline constexpr const char* CANVAS_VERTEX = R"(
uniform vec2 screenSize;
uniform float colorOne;
layout(location = 0) in vec4 positionAndUv;
layout(location = 1) in vec4 fixedColor;
layout(location = 2) in vec4 packedLook;
out vec2 uv;
out vec4 color;
flat out vec4 look; // page, saturation, field spread, edge

void main() {
    gl_Position = vec4(positionAndUv.xy / screenSize * 2.0 - 1.0, 0.0, 1.0);
    uv = positionAndUv.zw;
    color = fixedColor / colorOne;
    look = packedLook / vec4(1.0, 255.0, 1.0, 255.0);
})";

/// Without a version, which comes first, and definitions of `CLIPS`, `PLAIN`, `FILL`, `FIELD`,
/// `PAGES` and `MOST_PAGES`.
/// `CLIPS` 0 leaves out the clip, for a draw call whose clip the scissor carries out by itself;
/// `PLAIN` 1 leaves out the greys and the brightening, for quads that have none of them: a
/// software renderer pays for what the program could do, not for what it does. `FILL` 1, with
/// `PLAIN` 1, reads no picture, for quads of the white one: their colour is their corners'.
/// `FIELD` 1 draws distance fields, at the full size of their pictures; with `PAGES` 1, each quad
/// from its own page among the `MOST_PAGES` shared pages bound at once, so that a text whose
/// letters lie on several pages is one draw call. That needs the version in which a sampler of an
/// array may be chosen by a value that is the same across a primitive. Each form reads with a bias
/// that it holds: a software renderer works out the levels to read otherwise for one that each
/// pixel chooses, rounding apart, so that a picture would show otherwise in one form than another.
inline constexpr const char* CANVAS_FRAGMENT = R"(
precision highp float;
#if PAGES
uniform mediump sampler2DArray fieldPages[MOST_PAGES];
#else
uniform mediump sampler2DArray pages;
#endif
uniform vec4 clipBox;
uniform vec2 clipSoftness;
uniform vec4 hole;
uniform float holeSoftness;
in vec2 uv;
in vec4 color;
flat in vec4 look;
out vec4 result;

const float SHARPENING_BIAS = -0.6;
const float FULL_SIZE_BIAS = -8.0;

#if CLIPS
float clipCoverage() {
    vec2 inside = min(gl_FragCoord.xy - clipBox.xy, clipBox.zw - gl_FragCoord.xy) + 0.5;
    vec2 fade = clamp(inside / max(clipSoftness, 1.0), 0.0, 1.0);
    if (hole.z <= 0.0 || hole.w <= 0.0) {
        return fade.x * fade.y;
    }
    vec2 offset = gl_FragCoord.xy - hole.xy;
    float outside = length(offset) * (1.0 - 1.0 / max(length(offset / hole.zw), 0.0001));
    return fade.x * fade.y * smoothstep(-0.5, max(holeSoftness, 0.5), outside - 0.001);
}
#endif

void main() {
#if FILL
    // White, from where the pixel lies: a program that only passes its colour on is drawn by a
    // software renderer in whole tiles by a quicker way than at their edges, which rounds apart,
    // so that a frame drawn in parts would differ from the same frame drawn whole.
    vec4 texel = vec4(step(0.0, gl_FragCoord.x));
#elif FIELD
#if PAGES
    // The quad's own page, of the size of every page.
    vec4 texel = texture(fieldPages[int(look.x)], vec3(uv, 0.0), FULL_SIZE_BIAS);
    float side = float(textureSize(fieldPages[0], 0).x);
#else
    vec4 texel = texture(pages, vec3(uv, 0.0), FULL_SIZE_BIAS);
    float side = float(textureSize(pages, 0).x);
#endif
    float texelsPerPixel = length(dFdx(uv)) * side;
    float pixelsInside = (texel.a - look.w) * 2.0 * look.z / max(texelsPerPixel, 0.0001);
    texel = vec4(clamp(pixelsInside + 0.5, 0.0, 1.0) * min(texel.a * 32.0, 1.0));
#else
    vec4 texel = texture(pages, vec3(uv, 0.0), SHARPENING_BIAS);
#endif
#if !PLAIN
    texel.rgb = mix(vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), texel.rgb, look.y);
#endif
    texel *= color;
#if PLAIN
    // Premultiplied, and tinted no brighter than its cover: it holds nothing to cut back.
    result = texel;
#else
    result = min(texel, vec4(vec3(color.a > 0.0 ? texel.a : 1.0), 1.0));
#endif
#if CLIPS
    result *= clipCoverage();
#endif
})";

/// A triangle that covers the whole screen, for what the scissor cuts to a box.
inline constexpr const char* WHOLE_SCREEN_VERTEX = R"(#version 300 es
out vec2 uv;

void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
})";

inline constexpr const char* BLUR_FRAGMENT = R"(#version 300 es
precision highp float;
uniform sampler2D frame;
uniform float radius;
in vec2 uv;
out vec4 result;

void main() {
    vec2 reach = 0.6 * radius / vec2(textureSize(frame, 0));
    float level = log2(max(0.6 * radius, 1.0));
    result = vec4(0.0);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            float weight = float((2 - abs(x)) * (2 - abs(y))) / 16.0;
            result += weight * textureLod(frame, uv + vec2(x, y) * reach, level);
        }
    }
})";

/// The frame's pixels as they stand, one to one.
inline constexpr const char* COPY_FRAGMENT = R"(#version 300 es
precision mediump float;
uniform mediump sampler2D frame;
out vec4 result;

void main() {
    result = texelFetch(frame, ivec2(gl_FragCoord.xy), 0);
})";

/// A picture laid over the whole frame, drawn over what lies under it in the same pass, as the
/// plain program and its blending would draw it: a software renderer then shades each pixel once
/// where it would copy what lies under and then blend the picture over it.
inline constexpr const char* COVER_FRAGMENT = R"(#version 300 es
precision highp float;
uniform mediump sampler2DArray pages;
uniform mediump sampler2D beneath;
in vec2 uv;
in vec4 color;
out vec4 result;

const float SHARPENING_BIAS = -0.6;

void main() {
    vec4 texel = texture(pages, vec3(uv, 0.0), SHARPENING_BIAS) * color;
    result = texel + texelFetch(beneath, ivec2(gl_FragCoord.xy), 0) * (1.0 - texel.a);
})";

} // namespace Shaders
