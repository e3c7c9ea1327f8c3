/*
 * Covers log-in, friends and requests of the social network, and the separate Apple log-in. A
 * local server of the fixture makes the network's accounts, StandIns::setAnswer decides how a
 * log-in dialog ends, and setGraph replaces the network's replies to requests. Friends and
 * requests need a log-in first, so those tests begin with one. Results come as tasks, which await
 * runs to their end.
 */
#include "platform/stand_ins/social_sdks.h"
#include "server/local_server.h"
#include "services/social/apple_log_in.h"
#include "services/social/facebook_social.h"
#include "support/services_test.h"

#include <filesystem>

namespace {

using SocialNetworkSdk::GraphResult;
using SocialNetworkSdk::HttpMethod;
using testing::ElementsAre;

class SocialTest : public ServicesTest {
protected:
    SocialTest() {
        // The members are built before this body runs, so the server already has its address here.
        SocialNetworkSdk::setHome(networkHome.url());
        Social::init(FacebookSocial({.payloadSalt = "salt"}));
    }

    OptionalAuthData logIn(const char* answer = "ok") {
        StandIns::setAnswer("social", answer);
        return await(SocialAuthenticate::Instance()->logInAsync());
    }

    /// A folder that is not the game's, which a `TemporaryDataFolder` would become.
    struct ServerFolder {
        ~ServerFolder() {
            // Takes the error as a value, because an exception thrown while the folder is cleaned
            // up would leave a destructor and end the whole run.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::string path = DataFolder::makeTemporary();
    };

    // Must stay declared before the server: the server is built from its path, and members are
    // destroyed in reverse order, so the server is gone before its folder is removed.
    ServerFolder networkFolder;
    /// Makes the test accounts and signs them, as the game's server does.
    server::LocalServer networkHome{networkFolder.path};
};

TEST_F(SocialTest, IdsAndNamesSplitAtTheirFirstSeparator) {
    EXPECT_EQ(SocialFriend::getSocialId("fb:1:2"), "1:2");
    EXPECT_TRUE(SocialFriend::hasRightSocialPrefix("fb:123"));
    // Joined to check two edges at once: an empty prefix gives no id, and a text without a
    // separator gives no prefix. Both parts must be empty for the sum to be.
    EXPECT_EQ(SocialFriend::getSocialId(":123") + SocialFriend::getSocialPrefix("123"), "");
    EXPECT_EQ(SocialFriend{.name = "Anna Maria Lopez"}.firstNameFromName(), "Anna");
    // A space in the first place does not split the name, which would leave an empty first name;
    // the text comes back whole.
    EXPECT_EQ(SocialFriend{.name = " Anna"}.firstNameFromName(), " Anna");
}

TEST_F(SocialTest, ALogInLastsUntilTheLogOut) {
    EXPECT_FALSE(logIn("cancel"));
    // The cancelled log-in leaves nobody logged in, so loading friends fails here and succeeds
    // after the real log-in below.
    EXPECT_FALSE(await(SocialFriends::Instance()->initFriendsAsync()));

    const OptionalAuthData data = logIn();
    ASSERT_TRUE(data);
    EXPECT_EQ(SocialAuthenticate::Instance()->isLoggedIn()->userId, data->userId);
    EXPECT_TRUE(await(SocialFriends::Instance()->initFriendsAsync()));
    EXPECT_FALSE(hasLogged(data->token));

    await(SocialAuthenticate::Instance()->logOutAsync());
    EXPECT_FALSE(SocialAuthenticate::Instance()->isLoggedIn());
}

TEST_F(SocialTest, ARequestCarriesItsObjectAndForeignPayloadsAreLeftOut) {
    logIn();
    JSONArray inbox;
    const auto deliver = [&](const JSONType& payload) {
        inbox.Add(JSONObject{{"from", JSONObject{{"name", "Ann Lee"}}}, {"data", payload}});
    };
    // Plays the network's inbox: what is posted is put in as a received request, and each call is
    // answered with the whole inbox. The payload that the game wrote is thus the one it later has
    // to read.
    SocialNetworkSdk::setGraph([&](HttpMethod method, const std::string&, const JSONObject& form) {
        if (method == HttpMethod::Post) {
            // Of the 51 recipients given below, the post carries 50. A second post for the one
            // left over would fail this same check.
            EXPECT_EQ(form.get<JSONArray>("to").Count(), 50);
            deliver(form["data"]);
        }
        return GraphResult{.body = {{"data", inbox}}};
    });
    // Neither of these was written by the game. One resembles a payload and the other is plain
    // text; both are dropped, so that one request of the three is left.
    deliver(JSONType("PL:ab"));
    deliver(JSONType("hello there"));
    await(SocialRequests::Instance()->askForObject("?", SocialRequests::Ids(51, "id"), "energy"));

    const auto requests = await(SocialRequests::Instance()->getPendingRequestsWithPayload());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].objectId, "energy");
    EXPECT_EQ(requests[0].mode, SocialRequests::RequestMode::Ask);
    EXPECT_EQ(requests[0].request.sender.firstName, "Ann");
}

TEST_F(SocialTest, DeletingTriesEveryRequestAndOwnsUpToAnyFailure) {
    logIn();
    std::vector<std::string> tried;
    SocialNetworkSdk::setGraph([&](HttpMethod, const std::string& path, const JSONObject&) {
        tried.push_back(path);
        // The first field is the error text, and an empty one means success. Deleting "stuck"
        // fails, "last" is still tried after it, and the result for the pair is false.
        return GraphResult{path == "/stuck" ? "refused" : ""};
    });
    EXPECT_FALSE(await(SocialRequests::Instance()->deleteRequests({{"stuck"}, {"last"}})));
    EXPECT_THAT(tried, ElementsAre("/stuck", "/last"));
    EXPECT_TRUE(await(SocialRequests::Instance()->deleteRequests({{"last"}})));
}

TEST_F(SocialTest, AnAppleLogInIsExchangedAndKeptAcrossARestart) {
    struct Exchange : IAppleTokenExchange {
        Task<OptionalAuthData> exchangeAppleLogInTemporaryToken(SocialAuthData data) override {
            // Replaces the short-lived token with one the test can recognise, so that finding
            // "lasting" after the restart proves that the exchanged token was the one kept.
            data.token = "lasting";
            return completedTask(OptionalAuthData(data));
        }
    } exchange;
    // The return type has to be written out: a deduced one would drop the reference and return a
    // copy instead of this object.
    AppleLogIn::Instance().init([&]() -> IAppleTokenExchange& { return exchange; });
    EXPECT_FALSE(await(AppleLogIn::Instance().logIn()));
    // A platform without Apple's sign-in is no fault of the game, and its button is not hidden.
    EXPECT_TRUE(takeErrors().empty());

    StandIns::setAnswer("apple", "ok");
    ASSERT_TRUE(await(AppleLogIn::Instance().logIn()));
    StandIns::setAnswer("apple", "fail");
    // A later sign-in that fails must not disturb the log-in already kept, which is read again
    // after the restart.
    EXPECT_FALSE(await(AppleSignInSdk::logInWithAppleId()).credential);
    runFrames(3);
    restartProcess();
    EXPECT_EQ(await(AppleLogIn::Instance().isLoggedIn())->token, "lasting");

    AppleLogIn::Instance().logOut();
    // Restarts once more, so that a log-out that cleared just the memory and left the stored
    // log-in would be noticed.
    restartProcess();
    EXPECT_FALSE(await(AppleLogIn::Instance().isLoggedIn()));
}

} // namespace
