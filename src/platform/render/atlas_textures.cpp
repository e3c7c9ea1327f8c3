#include "platform/render/atlas_textures.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>

namespace {

constexpr int PAGES_PER_GROWTH = 2;

GLuint makeArrayTexture(int levels, int width, int height, int pages) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels, GL_RGBA8, width, height, pages);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

/// Copies the first pages of `source` into the bound array texture.
void copyPages(GLuint source, int count) {
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, reader);
    for (int page = 0; page < count; ++page) {
        for (int level = 0; level < Atlas::PAGE_MIP_LEVELS; ++level) {
            const int side = Atlas::PAGE_SIZE >> level;
            glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, source, level,
                                      page);
            glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, page, 0, 0, side, side);
        }
    }
    glDeleteFramebuffers(1, &reader);
}

void send(const Image& image, int level, int x, int y, int page) {
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, x, y, page, image.width, image.height, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, image.pixels.data());
}

} // namespace

AtlasTextures::~AtlasTextures() {
    release();
}

void AtlasTextures::release() {
    glDeleteTextures(GLsizei(textures_.size()), textures_.data());
    textures_.assign(1, 0);
    pageCapacity_ = 0;
}

void AtlasTextures::catchUp(Atlas& atlas) {
    if (generation_ != atlas.generation()) {
        generation_ = atlas.generation();
        release();
    }
    reservePages(atlas.pageCount());
    for (const Atlas::Upload& upload : atlas.takeUploads()) {
        if (upload.texture == AtlasPlace::SHARED) {
            uploadToPage(upload);
        } else {
            uploadAlone(upload);
        }
    }
}

void AtlasTextures::bind(int texture) const {
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_[texture]);
}

void AtlasTextures::reservePages(int count) {
    if (count <= pageCapacity_) {
        return;
    }
    const int capacity = std::max(count, pageCapacity_ + PAGES_PER_GROWTH);
    const GLuint grown =
        makeArrayTexture(Atlas::PAGE_MIP_LEVELS, Atlas::PAGE_SIZE, Atlas::PAGE_SIZE, capacity);
    GLuint& shared = textures_[AtlasPlace::SHARED];
    copyPages(shared, pageCapacity_);
    glDeleteTextures(1, &shared);
    shared = grown;
    pageCapacity_ = capacity;
}

void AtlasTextures::uploadToPage(const Atlas::Upload& upload) {
    bind(AtlasPlace::SHARED);
    Image cell = (*upload.source)().extended(Atlas::BORDER, upload.width, upload.height);
    for (int level = 0; level < Atlas::PAGE_MIP_LEVELS; ++level) {
        if (level > 0) {
            cell = cell.halved();
        }
        send(cell, level, upload.x >> level, upload.y >> level, upload.page);
    }
}

void AtlasTextures::uploadAlone(const Atlas::Upload& upload) {
    Image image = (*upload.source)();
    if (image.width != upload.width || image.height != upload.height) {
        image = image.extended(0, upload.width, upload.height);
    }
    const int levels = std::bit_width(unsigned(std::max(image.width, image.height)));
    textures_.resize(upload.texture + 1);
    textures_[upload.texture] = makeArrayTexture(levels, image.width, image.height, 1);
    send(image, 0, 0, 0, 0);
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
}
