/*
 * Plays a plea for energy to bots through the whole exchange, against a local server and a virtual
 * clock. A test sends the plea, jumps past the bot's delay, refreshes the incoming list and
 * accepts the gifts, then looks at the main board's pending items to see what was really given.
 * The second test cuts off the replies midway, to show that a retry gives each gift once.
 */
#include "backend/friends/api_friends.h"
#include "board/model/merge_cell_content.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/merge_item.h"
#include "platform/device/http.h"
#include "social/friends/requests_manager.h"
#include "support/loaded_game.h"

namespace {

using RequestsManagerTest = LoadedGameTest;

// Only the virtual clock moves by these 61 seconds, so the test does not wait for them.
constexpr std::int64_t A_BOTS_ANSWER_MS = 61'000;

MergeContents pendingItems() {
    return MergeTablesManager::Instance()
        .getTableController(MergeTablesManager::MAIN_TABLE_ID)
        ->pendingContent()
        .value();
}

int pendingEnergyItems() {
    int count = 0;
    for (const Ref<MergeCellContent>& content : pendingItems()) {
        // Content can be null or lack an item, so both are checked before the group is read. An
        // item counts as one whatever its level.
        count += content->item && content->item->groupId == "energy-item" ? 1 : 0;
    }
    return count;
}

TEST_F(RequestsManagerTest, APleaIsSentOnceAndTheGiftThatAnswersItPutsEnergyFirstOnTheBoard) {
    RequestsManager& requests = RequestsManager::Instance();
    const RequestData ask{"bot-03", std::string(RequestsManager::ASK_ENERGY)};
    await(requests.sendRequest(ask, true));
    EXPECT_FALSE(requests.canSendRequest(ask));
    // The repeated plea must leave nothing in the buffer of requests to send.
    await(requests.sendRequest(ask, true));
    EXPECT_TRUE(ApiFriends::Instance().requestsBuffer().empty());

    skipTime(A_BOTS_ANSWER_MS);
    await(requests.refreshPendingRequests());
    ASSERT_EQ(requests.getIncomingRequests().size(), 1u) << "the bot answered once";
    EXPECT_EQ(requests.unreadRequests().value(), 1);
    // A copy, because accepting the gift empties the list it came from.
    const RequestInfo gift = requests.getIncomingRequests().front();
    EXPECT_EQ(gift.requestType, RequestsManager::SEND_ENERGY);
    EXPECT_EQ(gift.fromId, "bot-03");

    EXPECT_TRUE(await(requests.acceptRequest(gift)));
    ASSERT_FALSE(pendingItems().empty());
    EXPECT_EQ(pendingItems().front()->item->groupId, "energy-item");
    EXPECT_TRUE(requests.getIncomingRequests().empty());
    EXPECT_EQ(requests.unreadRequests().value(), 0);
    EXPECT_TRUE(await(requests.acceptAllRequests()).empty()) << "nothing is left to give";
}

TEST_F(RequestsManagerTest, GiftsAcceptedWhileTheAnswersAreLostAreGivenOnceLater) {
    RequestsManager& requests = RequestsManager::Instance();
    for (const char* bot : {"bot-04", "bot-05"}) {
        await(requests.sendRequest({bot, std::string(RequestsManager::ASK_ENERGY)}, true));
    }
    skipTime(A_BOTS_ANSWER_MS);
    await(requests.refreshPendingRequests());
    ASSERT_EQ(requests.getIncomingRequests().size(), 2u);
    // Later checks compare with this count, so energy that already waits for the board does not
    // disturb them.
    const int before = pendingEnergyItems();

    // The backend closes them, but the game never hears of it.
    Http::setConnectivity(Http::Connectivity::LoseReplies);
    EXPECT_TRUE(await(requests.acceptAllRequests()).empty());
    Http::setConnectivity(Http::Connectivity::Online);
    EXPECT_EQ(pendingEnergyItems(), before);
    ASSERT_EQ(requests.getIncomingRequests().size(), 2u) << "they wait to be accepted again";

    EXPECT_EQ(await(requests.acceptAllRequests()).size(), 2u);
    EXPECT_EQ(pendingEnergyItems(), before + 2);
    EXPECT_TRUE(await(requests.acceptAllRequests()).empty());
    EXPECT_EQ(pendingEnergyItems(), before + 2);
    // Errors logged while the replies were lost would otherwise fail the test in `TearDown`.
    std::ignore = takeErrors();
}

} // namespace
