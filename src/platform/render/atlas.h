#pragma once

#include "platform/render/picture.h"

#include <cstdint>
#include <memory>
#include <vector>

/// The plan of what lies where on the graphics card. Small pictures share the pages of one array
/// texture, so that they are drawn in one call; a large one has a texture to itself. When the plan
/// outgrows its budget it starts over, and whatever is still shown claims its room again.
class Atlas {
public:
    static constexpr int PAGE_SIZE = 2048;
    static constexpr int PAGE_MIP_LEVELS = 3;
    /// Around each picture on a page: one texel at the smallest mip level.
    static constexpr int BORDER = 1 << (PAGE_MIP_LEVELS - 1);

    /// Pixels that the renderer has yet to send, with their cell (border included).
    struct Upload {
        int texture;
        int page;
        int x, y, width, height;
        std::shared_ptr<const Picture::Source> source;
    };

    static Atlas& instance();

    AtlasPlace claim(int width, int height, std::shared_ptr<const Picture::Source> source);
    /// Starts over if the budget is spent.
    void beginFrame();
    void clear();

    /// Changes whenever all places become void.
    uint32_t generation() const { return generation_; }
    int pageCount() const { return int(pageHeights_.size()); }
    std::vector<Upload> takeUploads();

private:
    /// A row of a page, filled from the left with cells of about its height.
    struct Shelf {
        int page, y, height;
        int usedWidth = 0;
    };

    Shelf& shelfFor(int width, int height);

    std::vector<Shelf> shelves_;
    std::vector<int> pageHeights_;
    std::vector<Upload> uploads_;
    int lastOwnTexture_ = AtlasPlace::SHARED;
    int64_t claimedPixels_ = 0;
    int framesSinceClear_ = 0;
    uint32_t generation_ = 1;
};
