/*
 * Checks that a queued action reaches the server once, whatever happens to the network, the server
 * or the game in between. The tests add coins, since a lost action lowers the sum and a repeated
 * one raises it. An action changes the local player at once, is written to the preferences, and
 * leaves with a later request; until that is confirmed it counts as undelivered. The fixture can
 * end the game's process and launch it again on the same folder, and the tests cut in between
 * those steps. Most of them end with coinsOnServer, which delivers what is left and compares the
 * sum.
 */
#include "app/config/game_config.h"
#include "backend/auth/api_loading.h"
#include "backend/auth/api_user_id.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/pending/pending_action_parcel.h"
#include "backend/pending/stored_pending_actions.h"
#include "backend/player/api.h"
#include "backend/transport/api_v2.h"
#include "core/codec/crypto.h"
#include "core/loading/loading_task.h"
#include "core/storage/key_value.h"
#include "core/storage/secured_key_value.h"
#include "framework/time/backend_time_manager.h"
#include "platform/device/data_folder.h"
#include "platform/device/http.h"
#include "platform/device/preferences.h"
#include "server/game_versions.h"
#include "server/local_server.h"
#include "support/game_test.h"

#include <filesystem>

namespace {

using Connectivity = Http::Connectivity;

// The simplest action with a visible effect: what it sends and what it does to the local player
// are the same number of coins.
class AddCoins : public PendingAction {
public:
    explicit AddCoins(int coins, bool replaces = false) : coins_(coins), replaces_(replaces) {}

    std::string_view actionId() const override { return "economics.coins.add-coins"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"coins", coins_}}; }
    void updatePlayer(Player& player) override { player.coreData.coins += coins_; }
    // The flag of the newly added action decides: a replacing one also removes queued actions that
    // were made without it, because shouldReplace agrees to any.
    bool allowReplacement() const override { return replaces_; }
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    int coins_;
    bool replaces_;
};

/// The game's real client against the real server.
class DeliveryTest : public GameTest {
protected:
    DeliveryTest() {
        startServer(server::LocalServer::ANY_PORT);
        launch();
    }

    // The folder stays the same from call to call, so a server started again finds what the
    // earlier one stored. ANY_PORT leaves the choice open, which is why the address is read back
    // from the server.
    void startServer(int port) {
        backend.emplace(folder.path() + "/server", port);
        GameConfig::setBackendUrl(backend->url());
    }

    // Kept in two steps, so that a test can look at the loaded queue before the log-in.
    void launch() {
        loadQueue();
        logIn();
    }

    void loadQueue() {
        BackendTimeManager::start();
        // The storage has to be opened with the device's id before the queue reads its entries
        // from it.
        SecuredKeyValue::init(ApiUserId::getUserDeviceId());
        await(queue().init());
    }

    void logIn() {
        ApiV2::Instance().init();
        await(LoadingTasksExtensions::executeTask(
            LoadingTaskV2::create("log in", ApiLoading::performApiAuth)));
    }

    /// Only what has reached the preferences survives.
    void killAndLaunch() {
        // Pushes buffered writes out, so this kill loses none of them. A test that wants to lose
        // the current frame calls endProcess without it.
        KeyValue::flush();
        endProcess();
        launch();
    }

    static ApiPendingActions& queue() { return ApiPendingActions::Instance(); }
    static void add(int coins) { queue().addAction(makeRef<AddCoins>(coins)); }
    static int coins() { return Api::Instance().currentPlayer()->coreData.coins; }
    // With 0 in place of 8 an update gives up when another request is in flight, as a test below
    // shows.
    static Task<bool> update() { return queue().updatePlayerFromBackendAsync(8); }

    /// The coins of each queued action, in the order in which they would be sent.
    static std::vector<int> queuedCoins() {
        std::vector<int> coins;
        for (const PendingActionParcel& parcel : queue().takePendingActions()) {
            coins.push_back(parcel.data.getInt("coins"));
        }
        // Looking at the queue means taking its parcels, so they are handed back at once and can
        // still be delivered afterwards.
        queue().returnPendingActions("nowhere");
        return coins;
    }

    // More than a look: it goes online, delivers the queue and then reads the player that the
    // reply has updated. A test that needs to be offline afterwards has to switch again.
    int coinsOnServer() {
        Http::setConnectivity(Connectivity::Online);
        EXPECT_TRUE(await(update()));
        EXPECT_EQ(queue().undeliveredCount(), 0);
        return coins();
    }

    // Outlives the backend, which is declared after it and stores its data inside.
    TemporaryDataFolder folder;
    std::optional<server::LocalServer> backend;
};

/// The texts that the preferences hold, by key: all that the queue writes.
using StoredTexts = std::map<std::string, std::string>;

/// Once what the queue has written so far is stored.
StoredTexts storedTexts() {
    // Waits for writes still on their way, which the snapshot would otherwise miss.
    SecuredKeyValue::finishInOrder();
    StoredTexts texts;
    for (const std::string& key : Preferences::keys()) {
        // A key that gives back the default of -1 is taken to hold a text; the others hold numbers
        // and are left out.
        if (Preferences::getInt(key, -1) == -1) {
            texts[key] = Preferences::getString(key);
        }
    }
    return texts;
}

/// Takes the preferences back to what they held, with or without the keys that are new since.
void restore(const StoredTexts& before, bool keepsNewKeys) {
    // Taking a fresh snapshot also waits for pending writes, so none of them can land on top of
    // what is restored here.
    for (const auto& [key, text] : storedTexts()) {
        if (!keepsNewKeys && !before.contains(key)) {
            Preferences::deleteKey(key);
        }
    }
    // Brings back changed texts and deleted keys alike. When new keys are kept, the new action's
    // entry stays while the head is the old one again, just as after a kill between the two
    // writes.
    for (const auto& [key, text] : before) {
        Preferences::setString(key, text);
    }
}

TEST_F(DeliveryTest, ActionsApplyAtOnceAndLeaveTogetherAfterTheDelay) {
    add(1);
    runFor(10);
    add(2);
    EXPECT_EQ(coins(), 3);
    // 14.9 after the first action both still wait, and at 15.4 both are gone. The delay runs from
    // the first action, and the second does not start it anew.
    runFor(4.9);
    EXPECT_EQ(queue().undeliveredCount(), 2);
    runFor(0.5);
    EXPECT_EQ(queue().undeliveredCount(), 0);
    EXPECT_EQ(coins(), 3);
}

TEST_F(DeliveryTest, EveryActionCountsOnceWhateverBefallsItsDelivery) {
    const std::pair<const char*, Callback<void()>> mishaps[] = {
        {"no network",
         [&] {
             Http::setConnectivity(Connectivity::Offline);
             EXPECT_FALSE(await(update()));
         }},
        {"replies lost",
         [&] {
             // The request goes out but its answer does not come back, so the client has to send
             // the action again and the sum shows whether it was counted twice.
             Http::setConnectivity(Connectivity::LoseReplies);
             EXPECT_FALSE(await(update()));
         }},
        {"server restarted",
         [&] {
             // The port is kept so that the new server answers at the old address. The update in
             // between meets no server at all.
             const int port = backend->port();
             backend.reset();
             EXPECT_FALSE(await(update()));
             startServer(port);
         }},
        {"killed before", [&] { killAndLaunch(); }},
        {"killed during",
         [&] {
             // Started but not awaited: the frames bring the request under way, and the kill then
             // hits it before its reply is handled.
             update();
             runFrames();
             ASSERT_TRUE(queue().isRequestInProcess());
             killAndLaunch();
         }},
        {"killed after",
         [&] {
             await(update());
             killAndLaunch();
         }},
        {"logged in again meanwhile",
         [&] {
             // The new log-in begins while a request of the earlier session is still out.
             update();
             ApiV2::relogin();
             logIn();
         }},
    };
    int expected = 0;
    for (const auto& [name, mishap] : mishaps) {
        add(10);
        mishap();
        add(1);
        // One player goes through all the mishaps, so the sum grows by 10 + 1 with each, from 11
        // after the first to 77 after the seventh. The action added after the mishap shows that
        // the queue still works.
        EXPECT_EQ(coinsOnServer(), expected += 11) << name;
    }
}

TEST_F(DeliveryTest, AKillWhileAnActionIsStoredLosesAtMostThatAction) {
    // The new action's entry is written first, then the head that counts it in, and only then are
    // the entries that it replaces deleted.
    const std::tuple<const char*, bool, Callback<void(const StoredTexts&)>> kills[] = {
        {"before its entry", false, [](const StoredTexts& before) { restore(before, false); }},
        {"between its entry and the head", false,
         [](const StoredTexts& before) { restore(before, true); }},
        {"after it was stored", true, [](const StoredTexts&) {}},
    };
    int expected = 0;
    for (const bool replaces : {false, true}) {
        for (const auto& [name, isStored, kill] : kills) {
            Http::setConnectivity(Connectivity::Offline);
            add(1);
            add(2);
            // Taken after 1 and 2 are stored and before the third action, so restoring it undoes
            // just the third.
            const StoredTexts before = storedTexts();
            queue().addAction(makeRef<AddCoins>(4, replaces));
            // Lets the third action be written in full; the kill then takes back the part that its
            // case says was never written.
            runFrames();
            kill(before);
            endProcess();
            launch();
            // Not stored, the third action changes nothing and 1 + 2 = 3 arrive, even if it was to
            // replace them. Stored, it gives 1 + 2 + 4 = 7, or 4 alone when it replaces. The sum
            // after all six kills is 23.
            expected += isStored ? (replaces ? 4 : 7) : 3;
            EXPECT_EQ(coinsOnServer(), expected) << name << (replaces ? ", replacing" : "");
        }
    }
}

TEST_F(DeliveryTest, AKillLosesAtMostTheActionsOfItsFrameAndNeverAPartOfThem) {
    Http::setConnectivity(Connectivity::Offline);
    add(1);
    runFrames();
    // Stored together at the start of the next frame, which never comes.
    add(2);
    // This one would replace both 1 and 2. If its removals were stored without its own entry, the
    // kill would also lose 1, which was stored a frame earlier.
    queue().addAction(makeRef<AddCoins>(4, true));
    endProcess();
    launch();
    EXPECT_EQ(coinsOnServer(), 1);

    // What leaves for the server is stored first, even within the frame.
    add(8);
    // No frame runs between the addition and the kill, so taking the parcels is what stores the 8;
    // 1 + 8 gives the 9 below.
    EXPECT_EQ(queue().takePendingActions().size(), 1);
    endProcess();
    launch();
    EXPECT_EQ(coinsOnServer(), 9);
}

TEST_F(DeliveryTest, WhatIsReplacedOrDeliveredLeavesNoEntryBehindEvenAfterAKill) {
    const size_t keys = Preferences::keys().size();
    for (int i = 0; i < 20; ++i) {
        queue().addAction(makeRef<AddCoins>(1, true));
    }
    runFrames();
    // Twenty actions, each replacing the one before, leave one entry over the starting number of
    // keys, and delivering it takes that one away too.
    EXPECT_EQ(Preferences::keys().size(), keys + 1);
    EXPECT_EQ(coinsOnServer(), 1);
    EXPECT_EQ(Preferences::keys().size(), keys);

    Http::setConnectivity(Connectivity::Offline);
    add(2);
    const StoredTexts before = storedTexts();
    queue().addAction(makeRef<AddCoins>(4, true));
    runFrames();
    // Killed after the head, before the replaced entry was deleted.
    for (const auto& [key, text] : before) {
        // Restores missing keys only and leaves changed ones alone: the head must stay the new one
        // while the replaced entry is there again.
        if (!Preferences::hasKey(key)) {
            Preferences::setString(key, text);
        }
    }
    endProcess();
    launch();
    // 1 from before plus 4; a leftover entry taken for a queued action would make it 7. The key
    // count after it shows that the leftover is cleared away.
    EXPECT_EQ(coinsOnServer(), 5);
    EXPECT_EQ(Preferences::keys().size(), keys);
}

TEST_F(DeliveryTest, ParcelsThatComeBackGoAheadOfThoseQueuedMeanwhileAlsoAfterARestart) {
    Http::setConnectivity(Connectivity::Offline);
    add(1);
    add(2);
    // Takes 1 and 2 along, so the 3 added next is queued behind a request in flight. When that
    // fails, its parcels have to go back in front of the 3.
    const Task<bool> failing = update();
    ASSERT_TRUE(queue().isRequestInProcess());
    add(3);
    EXPECT_FALSE(await(failing));
    add(4);
    EXPECT_EQ(queuedCoins(), (std::vector{1, 2, 3, 4}));

    Http::setConnectivity(Connectivity::LoseReplies);
    const Task<bool> lost = update();
    runFrames();
    ASSERT_TRUE(queue().isRequestInProcess());
    add(5);
    KeyValue::flush();
    endProcess();
    // Loads without logging in, since a log-in could send the queue before its order is checked.
    loadQueue();
    // The four parcels of the lost request come back as not confirmed; the 5 was added later and
    // follows them.
    EXPECT_TRUE(hasLogged("Not confirmed actions found!! 4"));
    EXPECT_EQ(queuedCoins(), (std::vector{1, 2, 3, 4, 5}));
    logIn();
    // 1 + 2 + 3 + 4 + 5, each counted once, although the first four had already been sent before
    // the kill.
    EXPECT_EQ(coinsOnServer(), 15);
}

TEST_F(DeliveryTest, ADamagedEntryIsKeptAsideAndEveryReadableActionStillGoes) {
    // Damages the content: the entry still decrypts, but the text inside is not a usable one. The
    // returned function holds its own copy of the text, as it is called later.
    const auto encrypted = [](std::string_view text) {
        return [text = std::string(text)](const std::string& name) {
            SecuredKeyValue::writeSimpleString(name, text);
        };
    };
    // Damages the cipher text itself, so the entry cannot be decrypted to what was written.
    const auto raw = [](std::string_view cipherText) {
        return [cipherText = std::string(cipherText)](const std::string& name) {
            SecuredKeyValue::writeEncodedString(name, cipherText);
        };
    };
    const std::pair<const char*, Callback<void(const std::string&)>> damages[] = {
        {"garbled", raw("q8Zt0vXb1n3Q==garbage")},
        {"truncated",
         [](const std::string& name) {
             const std::string whole = SecuredKeyValue::readSimpleStringEncoded(name);
             SecuredKeyValue::writeEncodedString(name, whole.substr(0, whole.size() / 2));
         }},
        {"empty text", encrypted(" ")},
        {"not JSON", encrypted("coins: 2")},
        {"the wrong shape", encrypted(R"({"coins": 2})")},
        {"readable, with a digit changed",
         [](const std::string& name) {
             // The result is still readable, so just a check of the content can notice it. A 7
             // becomes 8 and any other digit becomes 7, so the text differs in every case.
             std::string text = SecuredKeyValue::readSimpleString(name);
             const size_t digit = text.find_first_of("0123456789");
             text[digit] = text[digit] == '7' ? '8' : '7';
             SecuredKeyValue::writeSimpleString(name, text);
         }},
        {"under another key",
         [](const std::string& name) {
             // Encrypts a text with a different key and then puts that cipher text where the usual
             // key will be used to read it.
             SecuredKeyValue::writeSimpleString(name, R"({"actionType": "x"})", "another key");
             SecuredKeyValue::writeEncodedString(
                 name, SecuredKeyValue::readSimpleStringEncoded(name, "another key"));
         }},
    };
    const std::string head = StoredPendingActions::headName();
    int expected = 0;
    for (const auto& [name, damage] : damages) {
        Http::setConnectivity(Connectivity::Offline);
        add(1);
        add(2);
        add(4);
        // The middle one, and one of the head's two copies.
        const int64_t middle = SecuredKeyValue::read<JSONObject>(head)->getInt("next") - 2;
        damage(fmt::format("{}.{}", head, middle));
        // The second copy, under the name ending in ".copy", stays whole, and the queue is found
        // through it.
        damage(head);
        KeyValue::flush();
        endProcess();
        const int before = StoredPendingActions::damagedEntriesFound();
        launch();
        // 1 + 4 arrive and the damaged 2 does not. The count of damaged entries grows by two, for
        // that entry and for the head's copy.
        expected += 5;
        EXPECT_EQ(coinsOnServer(), expected) << name;
        EXPECT_EQ(StoredPendingActions::damagedEntriesFound(), before + 2) << name;
    }
    size_t kept = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        // Adds 1 for each file whose name matches. Seven damages with two entries each leave 14
        // files, so a later one must not overwrite an earlier one.
        kept += file.path().filename().string().starts_with("damaged.pending");
    }
    EXPECT_EQ(kept, 2 * std::size(damages));
    takeErrors();
}

TEST_F(DeliveryTest, WithBothHeadsDamagedTheQueueIsSetAsideNotTakenForEmpty) {
    Http::setConnectivity(Connectivity::Offline);
    add(1);
    for (const std::string& name :
         {StoredPendingActions::headName(), StoredPendingActions::headName() + ".copy"}) {
        // Encrypted properly and valid JSON, but an array where an object belongs, so both copies
        // are refused for their shape.
        SecuredKeyValue::writeSimpleString(name, "[]");
    }
    KeyValue::flush();
    endProcess();
    launch();
    EXPECT_EQ(StoredPendingActions::damagedEntriesFound(), 2);
    // Without a head the entry of the 1 cannot be reached. The queue starts afresh, and the 8
    // added next is delivered as usual.
    EXPECT_EQ(coinsOnServer(), 0);
    add(8);
    EXPECT_EQ(coinsOnServer(), 8);
    takeErrors();
}

TEST_F(DeliveryTest, AQueueStoredBeforeItsEntriesWereCheckedIsTakenAsItStands) {
    // The constructor has already launched a game. Here the storage alone is opened again, so that
    // the entries can be written by hand before loadQueue reads them.
    reset();
    SecuredKeyValue::init(ApiUserId::getUserDeviceId());
    const std::string head = StoredPendingActions::headName();
    // The head speaks of the entries 4 and 5 and gives 6 as the next number. Neither entry holds
    // anything to check it by, and that must not count as damage.
    SecuredKeyValue::writeSimpleString(head, R"({"stored":4,"inFlight":4,"queued":5,"next":6})");
    SecuredKeyValue::writeSimpleString(head + ".4", R"({"actionType":"economics.coins.add-coins",
        "time":1772445590000,"apiVersion":"1.0","id":"c2e9a7d4-1f3b-4a6e-8b0c-5d9f2e7a1b36",
        "data":{"coins":1}})");
    SecuredKeyValue::writeSimpleString(head + ".5", R"({"actionType":"economics.coins.add-coins",
        "time":1772445600000,"apiVersion":"1.0","id":"3b0f6c1e-8d4a-4c9e-9f51-2a7d0e6b8c41",
        "data":{"coins":2}})");
    loadQueue();
    EXPECT_EQ(queuedCoins(), (std::vector{1, 2}));
    logIn();
    EXPECT_EQ(coinsOnServer(), 3);
    // What is added now is checked, and read back as sound.
    Http::setConnectivity(Connectivity::Offline);
    add(4);
    killAndLaunch();
    // The earlier 1 + 2 plus the new 4, which has been through a kill and a launch.
    EXPECT_EQ(coinsOnServer(), 7);
    EXPECT_EQ(StoredPendingActions::damagedEntriesFound(), 0);
}

TEST_F(DeliveryTest, AQueueLongerThanARequestGoesInSeveralDeliveriesAndAllOfItArrives) {
    // Parcels that do not compress, so that the whole queue is more than the server takes at once.
    class NoisyCoins : public AddCoins {
    public:
        using AddCoins::AddCoins;
        JSONObject getActionParams() const override {
            std::string noise;
            // Each piece hashes the seed with the length so far, so no two pieces of a parcel have
            // the same input. At 100,000 characters or more a parcel, 120 of them exceed 12
            // million.
            for (const std::string seed = Guid::random().toString(); noise.size() < 100'000;) {
                noise += Crypto::hash64(seed + std::to_string(noise.size()));
            }
            // Starts from the base class's parameters, so that the coins still count on the
            // server.
            JSONObject params = AddCoins::getActionParams();
            params.set("noise", noise);
            return params;
        }
    };
    Http::setConnectivity(Connectivity::Offline);
    for (int i = 0; i < 120; ++i) {
        queue().addAction(makeRef<NoisyCoins>(1));
    }
    // In flight when the game ended: all of it comes back, not only the oldest.
    Http::setConnectivity(Connectivity::LoseReplies);
    const Task<bool> lost = update();
    runFrames();
    KeyValue::flush();
    endProcess();
    launch();
    Http::setConnectivity(Connectivity::Online);
    EXPECT_TRUE(await(update()));
    // The first delivery succeeds and yet leaves some behind. If the server took the whole queue
    // at once, this test would no longer cover the split.
    EXPECT_GT(queue().undeliveredCount(), 0);
    // The rest follows by itself, delivery after delivery.
    runFor(30);
    EXPECT_EQ(queue().undeliveredCount(), 0);
    // 120 parcels of one coin: a lost part would lower the sum, and a part counted again after the
    // lost reply would raise it.
    EXPECT_EQ(coins(), 120);
}

TEST_F(DeliveryTest, AQueueStoredInOneEntryByTheEarlierGameIsTakenOverOnce) {
    reset();
    const std::string deviceId = ApiUserId::getUserDeviceId();
    SecuredKeyValue::init(deviceId);
    const std::string earlierName = "pending.v2." + deviceId;
    // One action was in flight when that game ended, and one was still queued.
    SecuredKeyValue::writeSimpleString(earlierName, R"({
        "actions": [{"actionType": "economics.coins.add-coins", "time": 1772445600000,
                     "apiVersion": "1.0", "id": "3b0f6c1e-8d4a-4c9e-9f51-2a7d0e6b8c41",
                     "data": {"coins": 2}}],
        "nonConfirmed": [{"actionType": "economics.coins.add-coins", "time": 1772445590000,
                          "apiVersion": "1.0", "id": "c2e9a7d4-1f3b-4a6e-8b0c-5d9f2e7a1b36",
                          "data": {"coins": 1}}]})");
    loadQueue();
    // The old entry is emptied once it is taken over; otherwise the next launch would add its
    // actions a second time.
    EXPECT_TRUE(SecuredKeyValue::readSimpleString(earlierName).empty());
    // The action that was in flight goes first, although the old text lists it after the queued
    // one.
    EXPECT_EQ(queuedCoins(), (std::vector{1, 2}));
    logIn();
    add(4);
    EXPECT_EQ(coinsOnServer(), 7);
    killAndLaunch();
    // Still 1 + 2 + 4 after another launch.
    EXPECT_EQ(coinsOnServer(), 7);
}

TEST_F(DeliveryTest, AReplyNeverUndoesWhatHappenedWhileItWasOnItsWay) {
    // Called on each update of the player; highest lives inside the listener and remembers the
    // largest sum so far. A reply that was prepared before an addition and overwrote it would show
    // fewer coins and fail here.
    Api::Instance().signalPlayerUpdated.AddListener(nullptr, [highest = 0]() mutable {
        EXPECT_GE(coins(), highest);
        highest = coins();
    });
    // Leaves before anything is added, so its reply knows nothing of the 1 and the 2 that the
    // player has by then.
    const Task<bool> empty = update();
    add(1);
    const Task<bool> first = update();
    add(2);
    const Task<bool> second = update();
    EXPECT_TRUE(await(empty) && await(first) && await(second));
    EXPECT_EQ(coinsOnServer(), 3);
}

TEST_F(DeliveryTest, AnUpdateThatCannotWaitForTheRequestInFlightAnswersFalseAndTouchesNothing) {
    add(1);
    const Task<bool> first = update();
    runFrames();
    ASSERT_TRUE(queue().isRequestInProcess());
    // The 0 leaves no time to wait for the first request, which must stay in flight and still
    // succeed.
    EXPECT_FALSE(await(queue().updatePlayerFromBackendAsync(0)));
    EXPECT_TRUE(queue().isRequestInProcess());
    EXPECT_TRUE(await(first));
    EXPECT_EQ(coinsOnServer(), 1);
}

TEST_F(DeliveryTest, ASendThatCannotStartIsPlannedAgain) {
    add(1);
    BackendTimeManager::Instance().onGamePaused();
    // Longer than the delay of about 15, so the planned send comes due while the game is paused.
    runFor(16);
    BackendTimeManager::Instance().onGameResumed();
    // One more delay after the resume is enough, without a new action to set it off.
    runFor(16);
    EXPECT_EQ(queue().undeliveredCount(), 0);
}

TEST_F(DeliveryTest, AnActionReplacesOnlyWhatIsStillQueued) {
    add(1);
    // Puts the 1 in flight. The 100 then replaces the queued 10 alone, which gives 1 + 100 = 101.
    update();
    add(10);
    queue().addAction(makeRef<AddCoins>(100, true));
    EXPECT_EQ(coinsOnServer(), 101);
}

TEST_F(DeliveryTest, RemovedActionsNeverComeBack) {
    Http::setConnectivity(Connectivity::Offline);
    add(1);
    const Task<bool> failing = update();
    queue().addActionLater(makeRef<AddCoins>(2));
    // Covers three places at once: the 1 in flight, the 2 that was to be added later, and the
    // request whose failure would normally bring its parcels back. Just the 4 added afterwards may
    // arrive.
    queue().removeAllPendingActions();
    EXPECT_FALSE(await(failing));
    add(4);
    EXPECT_EQ(coinsOnServer(), 4);
}

TEST_F(DeliveryTest, ALogInTurnedAwayForAnUpdateKeepsItsActions) {
    const std::string id = ApiUserId::getUserDeviceId();
    // The same kind of log-in that a device makes, built by hand so that the test gets the result
    // itself: the token is a hash of the id joined with a setting.
    const SocialAuthData device{.providerId = std::string(SocialAuthData::ID_DEVICE),
                                .token = Crypto::hash64(id + GameConfig::setting("deviceIdKey")),
                                .userId = id};
    const auto authenticate = [&] {
        return await(
            ApiV2::Instance().authenticate(ApiV2::createAuthenticationInformation({device})));
    };
    add(7);
    server::GameVersions::setOldestAllowed("99.0");
    // An EXPECT and not an ASSERT, so that a failure still reaches the next line, which lifts the
    // limit again. It is set by a static call and not on this test's own backend.
    EXPECT_EQ(authenticate(), ApiAuthenticateResult::UpdateNeeded);
    server::GameVersions::setOldestAllowed("");
    EXPECT_FALSE(queue().isRequestInProcess());
    // The refused log-in leaves the 7 queued and no request open, so the next one can deliver it.
    EXPECT_EQ(queue().undeliveredCount(), 1);
    EXPECT_EQ(authenticate(), ApiAuthenticateResult::Success);
    EXPECT_EQ(coinsOnServer(), 7);
}

TEST_F(DeliveryTest, TheLogHoldsNoSecret) {
    // Reads the log of the log-in that the constructor made: the field names must be there with
    // their values masked, and the device's id must not appear.
    EXPECT_TRUE(hasLogged(R"("accessToken":"***")"));
    EXPECT_TRUE(hasLogged(R"("token":"***")"));
    EXPECT_FALSE(hasLogged(ApiUserId::getUserDeviceId()));
}

} // namespace
