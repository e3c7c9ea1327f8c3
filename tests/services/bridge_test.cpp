/*
 * Exercises both directions of the bridge to the platform plugins, with PluginHost in the plugins'
 * place. A callback is registered under an id, a reply that names the id is delivered in a later
 * frame, and the callback is then gone. Failures do not come back to the caller: the tests read
 * them from the log. The tests that name an id count on the first one being 1.
 */
#include "platform/stand_ins/plugin_host.h"
#include "services/bridge/anr_check.h"
#include "services/bridge/arbor_native.h"
#include "services/bridge/java_methods.h"
#include "support/services_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using BridgeTest = ServicesTest;

TEST_F(BridgeTest, AReplyRunsItsCallbackOnceInALaterFrame) {
    std::vector<int> answers;
    const int id = SdkCallbacks::registerCallback(
        [&](const SdkParcel& reply) { answers.push_back(reply.arguments->getInt("n")); });

    PluginHost::reply(id, "any", {{"n", 1}});
    // Both replies are sent before a frame runs. The first uses up id 1, so the second finds no
    // callback and leaves the error expected below.
    PluginHost::reply(id, "any", {{"n", 2}});
    EXPECT_TRUE(answers.empty());
    runFrames(5);

    EXPECT_THAT(answers, ElementsAre(1));
    EXPECT_THAT(takeErrors(), ElementsAre("Missing callback id=1/SdkParcel"));
}

TEST_F(BridgeTest, MalformedAndLateRepliesReachNobody) {
    int calls = 0;
    const int waiting = SdkCallbacks::registerCallback([&](const SdkParcel&) { ++calls; });
    // Adds 100 rather than 1, so that a delivery to the withdrawn callback could not pass for the
    // single call expected at the end.
    const int withdrawn = SdkCallbacks::registerCallback([&](const SdkParcel&) { calls += 100; });
    SdkCallbacks::unregisterCallback(withdrawn);

    // Ids 1 and 2 are handed out by now: "1" as text must not pass for the number 1, and 2 has
    // been withdrawn. The last text also carries a token, which the error must not repeat.
    for (const char* text : {"", "{not json", "[1]", R"({"data": 1})", R"({"data": {}})",
                             R"({"data": {"callback": "1"}})", R"({"data": {"callback": 1e99}})",
                             R"({"data": {"callback": 2}, "arguments": {"token": "SECRET"}})"}) {
        PluginHost::sendMessage("ArborSdk", "onParcelCallback", text);
        runFrames(3);
        EXPECT_THAT(takeErrors(), testing::Contains(HasSubstr("Missing callback id="))) << text;
    }
    EXPECT_FALSE(hasLogged("SECRET"));

    SdkCallbacks::processCallback(waiting, {});
    EXPECT_EQ(calls, 1);
}

TEST_F(BridgeTest, ASendThatFailsIsLoggedAndLost) {
    // Takes nothing and returns a bool, so a parcel, which looks for a method taking a string and
    // returning nothing, misses it although the name matches.
    PluginHost::define("a/B", "ask", PluginClass::Bool([] { return true; }));
    PluginHost::define("a/B", "burst", PluginClass::VoidString([](const std::string& text) {
                           throw std::runtime_error("burst on " + text);
                       }));

    SdkParcelAndroid::sendParcel("a/Missing", "take", {"m"});
    SdkParcelAndroid::sendParcel("a/B", "ask", {"m"});
    SdkParcelAndroid::sendParcel("a/B", "burst", {"m"});

    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Class not found: a/Missing"),
                                          HasSubstr("Method not found: a/B::ask--VoidString"),
                                          HasSubstr(R"(burst on {"method":"m"})")));
}

TEST_F(BridgeTest, ATextCallbackFiresOnce) {
    std::vector<std::string> payloads;
    const std::string id = ArborNative::Instance().registerCallback(
        [&](const std::string& payload) { payloads.push_back(payload); });
    ASSERT_EQ(id, "cb1");

    // The message without a payload must not use up the callback: "x" still arrives after it,
    // while "y" comes too late.
    for (const char* message :
         {"", R"({"callbackId": "cb1"})", R"({"callbackId": "cb1", "payload": "x"})",
          R"({"callbackId": "cb1", "payload": "y"})"}) {
        PluginHost::sendMessage("ArborNativeObject", "messageFireCallback", message);
    }
    EXPECT_THAT(payloads, ElementsAre("x"));
}

TEST_F(BridgeTest, TheWatchdogGetsShortMarkers) {
    // Cut to 11 characters, and the empty message after it leaves this marker standing.
    AnrCheck::setMessage("ScL.VeryLongName12");
    AnrCheck::setMessage("");
    EXPECT_EQ(PluginHost::watchdogMarker(), "ScL.VeryLon");
    // A name with capitals shrinks to them; one without keeps its first four letters.
    EXPECT_EQ(AnrCheck::shortenName("ShopPopUp"), "SPU");
    EXPECT_EQ(AnrCheck::shortenName("loading"), "load");
}

} // namespace
