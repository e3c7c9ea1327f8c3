#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "support/game_test.h"

#include <GLES3/gl3.h>
#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

/// The threads of this process whose names begin so.
int threadsNamed(const std::string& prefix) {
    int count = 0;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(thread.path() / "comm"), name);
        count += name.starts_with(prefix) ? 1 : 0;
    }
    return count;
}

using GlContextTest = GameTest;

// Run without a setting of the player's own for the renderer's threads.
TEST_F(GlContextTest, ASoftwareRendererDrawsOnFewThreads) {
    Canvas canvas;
    canvas.begin({8, 8});
    Renderer::drawToImage(canvas);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || !std::strstr(renderer, "llvmpipe")) {
        GTEST_SKIP() << "Not drawn by the software renderer";
    }
    EXPECT_THAT(threadsNamed("llvmpipe-"), testing::AllOf(testing::Ge(1), testing::Le(4)));
}

} // namespace
