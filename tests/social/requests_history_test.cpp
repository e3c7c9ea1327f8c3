/*
 * Checks that a request is held back for twelve hours per friend and kind, that the history
 * survives being written to text and read again, and that expired or malformed entries are
 * dropped.
 */
#include "core/json/json.h"
#include "framework/time/backend_time.h"
#include "social/friends/requests_history.h"
#include "support/loaded_game.h"

namespace {

using RequestsHistoryTest = LoadedGameTest;

TEST_F(RequestsHistoryTest, OneRequestOfAKindToAFriendEveryTwelveHoursAndOnlyThoseCountAreKept) {
    RequestsHistory history;
    const RequestData ask{"ann", "ask-energy"};
    const RequestData send{"ann", "send-energy"};
    EXPECT_TRUE(history.canSendRequest(ask));
    history.onRequestSent(ask);
    EXPECT_FALSE(history.canSendRequest(ask));
    EXPECT_TRUE(history.canSendRequest(send)) << "another kind to the same friend";
    EXPECT_TRUE(history.canSendRequest({"bo", "ask-energy"})) << "the same kind to another";

    // A send dated after now, as after a change of the clock, holds nothing back.
    history.lastRequests[RequestsHistory::getToken(send)] =
        BackendTime::BackendNow().asBackendTime() + 60'000;
    EXPECT_TRUE(history.canSendRequest(send));

    RequestsHistory stored;
    stored.fromJSON(JSONObject(history.toJSON().ToString()));
    EXPECT_FALSE(stored.canSendRequest(ask)) << "it outlasts a restart";

    // One second before the interval ends the request is still held back; once the full interval
    // has passed it is allowed. Writing the history then leaves that entry out.
    skipTime(RequestsHistory::REQUESTS_INTERVAL_MS - 1000);
    EXPECT_FALSE(history.canSendRequest(ask));
    skipTime(1000);
    EXPECT_TRUE(history.canSendRequest(ask));
    EXPECT_EQ(history.toJSON().get<JSONArray>("pairs").ToString().find("ask-energy"),
              std::string::npos)
        << "a send that no longer counts is not stored";

    RequestsHistory damaged;
    // Of the four entries only the last is a pair of a text key and a number. The others are
    // skipped without spoiling it, so one request remains.
    damaged.fromJSON(
        JSONObject(R"({"pairs": [["only"], [null, 5], "text", ["ask-energy::ann", 1]]})"));
    EXPECT_EQ(damaged.lastRequests.size(), 1u);
}

} // namespace
