/*
 * Places pictures of random sizes until one gets no shared place, then checks the uploads for
 * bounds, alignment and overlap, and how full the pages are.
 */
#include "platform/render/atlas.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(AtlasTest, IconsOfMixedSizesFillThePagesWithoutOverlapping) {
    Atlas& atlas = Atlas::instance();
    atlas.beginFrame({540, 960});
    atlas.clear();
    // A fixed seed, so that each run meets the same sizes.
    std::mt19937 random(7);
    // Each small enough for the pages.
    std::uniform_int_distribution side(24, 300);
    int64_t area = 0;
    while (Picture(side(random), side(random), [] { return Image(); }).place().texture ==
           AtlasPlace::SHARED) {
    }
    const std::vector<Atlas::Upload> uploads = atlas.takeUploads();
    // The last upload is left out. Written as i + 1, the bound also holds for an empty list, where
    // size() - 1 would wrap.
    for (size_t i = 0; i + 1 < uploads.size(); ++i) {
        const Atlas::Upload& a = uploads[i];
        area += int64_t(a.width) * a.height;
        ASSERT_LE(a.x + a.width, Atlas::PAGE_SIZE);
        ASSERT_LE(a.y + a.height, Atlas::PAGE_SIZE);
        ASSERT_EQ(a.x % Atlas::BORDER + a.y % Atlas::BORDER, 0) << "the mip levels' texels align";
        for (size_t j = 0; j < i; ++j) {
            const Atlas::Upload& b = uploads[j];
            const bool apart = a.page != b.page || a.x >= b.x + b.width || b.x >= a.x + a.width ||
                               a.y >= b.y + b.height || b.y >= a.y + a.height;
            ASSERT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    const double filled =
        double(area) / (double(atlas.pageCount()) * Atlas::PAGE_SIZE * Atlas::PAGE_SIZE);
    EXPECT_GT(filled, 0.8);
    // The atlas is one instance for the whole process, so nothing is left in it for later tests.
    atlas.clear();
}

} // namespace
