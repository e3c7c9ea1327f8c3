#pragma once

#include "platform/render/atlas.h"

#include <vector>

/// The GL textures that carry out the atlas's plan.
class AtlasTextures {
public:
    AtlasTextures() = default;
    AtlasTextures(const AtlasTextures&) = delete;
    AtlasTextures& operator=(const AtlasTextures&) = delete;
    ~AtlasTextures();

    /// Decodes and sends what has claimed room since the last call.
    void catchUp(Atlas& atlas);
    void bind(int texture) const;

private:
    void release();
    void reservePages(int count);
    void uploadToPage(const Atlas::Upload& upload);
    void uploadAlone(const Atlas::Upload& upload);

    /// By the atlas's texture numbers.
    std::vector<unsigned> textures_{0};
    int pageCapacity_ = 0;
    uint32_t generation_ = 0;
};
