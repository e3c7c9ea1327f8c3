/*
 * Uploads a canvas's quads once into static buffers, then replays them with one small shader
 * program. The constructor brings the textures up to date and records the buffers in a vertex
 * array; draw binds that array and joins neighbouring quads into runs that share a texture, page
 * and clip box. The buffers keep what the canvas held at construction, while draw reads its
 * batches and corners afresh, so the canvas must outlive the loop and stay unchanged.
 */
#include "bare_quad_loop.h"

#include "platform/render/canvas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace {

// Pixels become clip space: in a window 1000 wide, x = 250 gives 250 / 1000 * 2 - 1 = -0.5.
constexpr const char* VERTEX_SHADER = R"(#version 300 es
uniform vec3 units; // the screen's size, and a colour's 1
layout(location = 0) in vec4 positionAndUv;
layout(location = 1) in vec4 fixedColor;
layout(location = 2) in vec4 look;
out vec3 uv;
out vec4 color;

void main() {
    gl_Position = vec4(positionAndUv.xy / units.xy * 2.0 - 1.0, 0.0, 1.0);
    uv = vec3(positionAndUv.zw, 0.0); // each page a texture of its own
    color = fixedColor / units.z;
})";

constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
uniform mediump sampler2DArray pages;
in vec3 uv;
in vec4 color;
out vec4 result;

void main() {
    result = texture(pages, uv) * color;
})";

GLuint makeProgram() {
    const GLuint program = glCreateProgram();
    for (const auto& [type, source] :
         {std::pair(GL_VERTEX_SHADER, VERTEX_SHADER), {GL_FRAGMENT_SHADER, FRAGMENT_SHADER}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    return program;
}

// Leaves the buffer bound: the vertex array records the element buffer from that binding, and
// describeAttribute takes its data from the bound array buffer.
template <class T>
void fillBuffer(GLenum target, std::span<const T> contents) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(contents.size_bytes()), contents.data(), GL_STATIC_DRAW);
}

// Integers arrive as plain numbers, not scaled to 0..1, which is why the vertex shader divides the
// colour by units.z.
void describeAttribute(GLuint location, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, type, GL_FALSE, sizeof(Canvas::Vertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

BareQuadLoop::BareQuadLoop(const Canvas& canvas) : canvas_(canvas), program_(makeProgram()) {
    // Late pictures too: without them the two would show different frames.
    textures_.catchUp(Atlas::instance());
    textures_.awaitLate(Atlas::instance(), canvas.awaitedLateNumber());
    std::vector<GLuint> indices;
    // Four corners make two triangles: the second quad, first = 4, gives 4, 5, 6 and 4, 6, 7. The
    // draw's offsets count on these six indices a quad.
    for (GLuint first = 0; first < canvas.vertices().size(); first += 4) {
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    fillBuffer(GL_ARRAY_BUFFER, canvas.vertices());
    fillBuffer<GLuint>(GL_ELEMENT_ARRAY_BUFFER, indices);
    describeAttribute(0, GL_FLOAT, offsetof(Canvas::Vertex, x));
    describeAttribute(1, GL_UNSIGNED_SHORT, offsetof(Canvas::Vertex, color));
    describeAttribute(2, GL_UNSIGNED_BYTE, offsetof(Canvas::Vertex, page));
    // Unbound so that a later element buffer binding does not replace the one recorded here.
    glBindVertexArray(0);
}

void BareQuadLoop::draw() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(program_);
    glUniform3f(glGetUniformLocation(program_, "units"), canvas_.pixelSize().x,
                canvas_.pixelSize().y, Canvas::COLOR_ONE);
    glViewport(0, 0, GLsizei(canvas_.pixelSize().x), GLsizei(canvas_.pixelSize().y));
    glEnable(GL_BLEND);
    // The source factor is one, so colours count as already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    // A clear obeys the scissor, so it comes before the scissor is enabled, and the scissor is
    // disabled again at the end.
    glClear(GL_COLOR_BUFFER_BIT);
    // A call for each run of quads that read one texture, or one page of it, in one clip: as few
    // as its textures allow, whatever the canvas's own draw calls. Each fills only the whole
    // pixels of its clip's box, which the scissor cuts out for nothing, so that no pixel is drawn
    // that the frame does not show; soft edges and holes are left out.
    glEnable(GL_SCISSOR_TEST);
    const std::span<const Canvas::Vertex> corners = canvas_.vertices();
    Canvas::Batch call;
    const auto drawCall = [&] {
        if (call.quadCount == 0) {
            return;
        }
        const Rect& box = call.clip.box;
        // Rounds outwards: a box from 10.4 to 20.2 starts at 10 and is 21 - 10 = 11 wide. An
        // inverted box gets zero, as glScissor rejects negative sizes.
        const auto left = GLint(std::floor(box.min.x));
        const auto bottom = GLint(std::floor(box.min.y));
        glScissor(left, bottom, std::max(GLint(std::ceil(box.max.x)) - left, 0),
                  std::max(GLint(std::ceil(box.max.y)) - bottom, 0));
        textures_.bind(call.texture, call.page);
        // The offset is in bytes: a run from quad 3 starts at 6 * 3 * 4 = 72.
        glDrawElements(GL_TRIANGLES, GLsizei(6 * call.quadCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(6 * call.firstQuad * sizeof(GLuint)));
    };
    for (const Canvas::Batch& batch : canvas_.batches()) {
        for (uint32_t quad = batch.firstQuad; quad < batch.firstQuad + batch.quadCount; ++quad) {
            // Text on the shared pages names each letter's page.
            const int page = batch.page == Canvas::EVERY_PAGE ? corners[4 * quad].page : batch.page;
            // A run may go on across batches. Only its length grows, so this relies on batches
            // that follow one another in quad order without gaps.
            if (call.quadCount > 0 && call.texture == batch.texture && call.page == page &&
                call.clip.box == batch.clip.box) {
                ++call.quadCount;
                continue;
            }
            drawCall();
            call = {.texture = batch.texture,
                    .page = page,
                    .clip = batch.clip,
                    .firstQuad = quad,
                    .quadCount = 1};
        }
    }
    // A run is drawn when a different one begins, so the last is still waiting here.
    drawCall();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}
