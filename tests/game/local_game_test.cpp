/*
 * Checks that game state left on the device by an old version is taken over at log-in, reaches the
 * server, and is not taken over a second time. The old state is planted in secured storage, and
 * log-ins and syncs then carry it through.
 */
#include "backend/player/local_api.h"
#include "backend/player/merge_player.h"
#include "board/offers/merge_store_offer.h"
#include "core/storage/key_value.h"
#include "core/storage/secured_key_value.h"
#include "support/loaded_game.h"
#include "tutorials/tutorial_statuses.h"

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::ElementsAre;
using LocalGameTest = LoadedGameTest;

/// What a version that kept the game state on the device left there.
void leaveOldGameState(std::string_view json) {
    SecuredKeyValue::writeSimpleString("local-player", json);
    // Without this marker the next log-in treats the stored state as not yet moved.
    KeyValue::deleteKey("local-player.migrated");
}

std::vector<std::string> offerIds() {
    std::vector<std::string> ids;
    for (const MergeStoreOffer& offer : *LocalApi::Instance().currentPlayer()->storeOffers) {
        ids.push_back(offer.offerId);
    }
    return ids;
}

TEST_F(LocalGameTest, AnOldGameStateReachesTheServerOnceAndOnlyOnce) {
    leaveOldGameState(R"({"tutorialStatuses": {"finishedTutorials": ["old-lesson"]},
                          "knownMergeItems": ["hats-item:4"],
                          "storeOffers": [{"offerId": "old-sale", "offers": []}]})");
    logInAgain();
    ASSERT_TRUE(sync());
    // Logging in again after the sync makes the checks below read a player loaded anew, not the
    // one that took the old state over.
    logInAgain();
    const Ref<MergePlayer> player = LocalApi::Instance().currentPlayer();
    EXPECT_TRUE(player->tutorialStatuses->finishedTutorials.contains("old-lesson"));
    EXPECT_THAT(player->knownMergeItems, Contains("hats-item:4"));
    EXPECT_THAT(offerIds(), ElementsAre("old-sale"));

    // Written directly, leaving the marker in place, so this state must be ignored and the first
    // sale must remain alone.
    SecuredKeyValue::writeSimpleString("local-player",
                                       R"({"storeOffers": [{"offerId": "later-sale"}]})");
    logInAgain();
    ASSERT_TRUE(sync());
    EXPECT_THAT(offerIds(), ElementsAre("old-sale"));
}

} // namespace
