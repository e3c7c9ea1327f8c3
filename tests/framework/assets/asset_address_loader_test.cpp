/*
 * Scripts the answers to atlas requests and checks that a load completes with the atlas of its
 * name, that a repeated load is answered again, and that a missing atlas reaches the awaiting
 * caller as an exception.
 */
#include "framework/assets/asset_address_loader.h"
#include "support/game_test.h"

namespace {

using AssetAddressLoaderTest = GameTest;

TEST_F(AssetAddressLoaderTest, EveryLoadAnswersTheLatestRequestForItsAtlas) {
    AssetAddressSupport::init();
    std::string answers;
    // The next request for the same name displaces this one, so "replaced" stays out of the
    // expected string.
    Bundles::requestAtlas("icons", [&](const auto&) { answers += "replaced "; });
    Bundles::requestAtlas("icons", [&](const auto& atlas) { answers += atlas->name() + " "; });
    Bundles::requestAtlas("story/none", [&](const auto&) { answers += "missing "; });

    EXPECT_TRUE(await(AssetAddressLoader::loadSpriteAtlasAsync("icons"))->sprite("coin"));
    await(AssetAddressLoader::loadSpriteAtlasAsync("ui"));
    await(AssetAddressLoader::loadSpriteAtlasAsync("icons"));
    EXPECT_THROW(await(AssetAddressLoader::loadSpriteAtlasAsync("story/none")), std::runtime_error);
    EXPECT_EQ(answers, "icons icons ");
}

} // namespace
