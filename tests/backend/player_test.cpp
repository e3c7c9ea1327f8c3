/*
 * Reads players from hand-written JSON to pin down what stands in for absent or misfit data.
 */
#include "backend/player/player.h"
#include "core/json/json.h"
#include "framework/time/backend_time_manager.h"
#include "support/game_test.h"

namespace {

using PlayerTest = GameTest;

TEST_F(PlayerTest, AMissingSectionReadsAsANewOneAndAMissingKeyAsZero) {
    BackendTimeManager::startWithoutBackend();
    // "mergeData" is a number where an object belongs and reads as an empty section. The absent
    // profile becomes a new one, whose avatar is 1.
    const Ref<Player> bare = JSONObject::read<Player>(JSONObject(R"({"id": "a", "mergeData": 7})"));
    EXPECT_EQ(bare->profile.avatar, 1);
    EXPECT_EQ(bare->analyticsId(), "a");
    EXPECT_TRUE(bare->mergeData->mergeTables->empty());

    const Ref<Player> merged =
        JSONObject::read<Player>(JSONObject(R"({"id": "a", "previousId": "b", "profile": {}})"));
    // An empty profile object counts as present, so its missing avatar key reads as 0.
    EXPECT_EQ(merged->profile.avatar, 0);
    EXPECT_EQ(merged->analyticsId(), "b");
}

TEST_F(PlayerTest, AFriendWithoutANicknameGoesByTheStartOfTheId) {
    const auto nameOf = [](std::string_view json) {
        return JSONObject::read<PlayerShort>(JSONObject(json))->getFriendName();
    };
    EXPECT_EQ(nameOf(R"({"fullId": "abcdef", "profile": {"nickname": "Pia"}})"), "Pia");
    EXPECT_EQ(nameOf(R"({"fullId": "abcdef"})"), "Player abcd");
    // The name takes at most four characters of the id; a shorter id is used whole.
    EXPECT_EQ(nameOf(R"({"fullId": "ab"})"), "Player ab");
}

} // namespace
