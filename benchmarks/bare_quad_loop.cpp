#include "bare_quad_loop.h"

#include "platform/render/canvas.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace {

constexpr const char* VERTEX_SHADER = R"(#version 300 es
uniform vec3 units; // the screen's size, and a colour's 1
layout(location = 0) in vec4 positionAndUv;
layout(location = 1) in vec4 fixedColor;
layout(location = 2) in vec4 look;
out vec3 uv;
out vec4 color;

void main() {
    gl_Position = vec4(positionAndUv.xy / units.xy * 2.0 - 1.0, 0.0, 1.0);
    uv = vec3(positionAndUv.zw, look.x);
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

template <class T>
void fillBuffer(GLenum target, std::span<const T> contents) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(contents.size_bytes()), contents.data(), GL_STATIC_DRAW);
}

void describeAttribute(GLuint location, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, type, GL_FALSE, sizeof(Canvas::Vertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

BareQuadLoop::BareQuadLoop(const Canvas& canvas) : canvas_(canvas), program_(makeProgram()) {
    textures_.catchUp(Atlas::instance());
    std::vector<GLuint> indices;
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
    glBindVertexArray(0);
}

void BareQuadLoop::draw() const {
    // Every quad in one call, from the shared pages: a picture that has a texture of its own is
    // drawn with other texels, but over the same pixels, so that this stays a lower bound.
    glUseProgram(program_);
    glUniform3f(glGetUniformLocation(program_, "units"), canvas_.pixelSize().x,
                canvas_.pixelSize().y, Canvas::COLOR_ONE);
    glViewport(0, 0, GLsizei(canvas_.pixelSize().x), GLsizei(canvas_.pixelSize().y));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    glClear(GL_COLOR_BUFFER_BIT);
    textures_.bind(AtlasPlace::SHARED);
    glDrawElements(GL_TRIANGLES, GLsizei(6 * canvas_.vertices().size() / 4), GL_UNSIGNED_INT,
                   nullptr);
    glBindVertexArray(0);
}
