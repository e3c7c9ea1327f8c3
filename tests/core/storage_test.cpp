/*
 * Puts values into the preferences and the encrypted store and reads them back while the
 * installation, the pause state, the workers or the stored copies change underneath. StorageTest
 * sets the key prefix and the installation before each test, and Counter is the usual record. A
 * write given to writeAsyncLater is completed later, so the tests differ in what completes it:
 * frames, a read or a pause. Migration to files, the two copies of the user id and resource
 * loading follow.
 */
#include "core/storage/json_resource.h"
#include "core/storage/key_value_reader.h"
#include "core/storage/secured_key_value.h"
#include "framework/bootstrap/authentication_id_storage.h"
#include "platform/base/background.h"
#include "platform/device/data_folder.h"
#include "platform/scene/stage.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <future>

namespace {

using namespace SecuredKeyValue;

struct Counter {
    int count = 0;

    JSONObject toJSON() const { return {{"count", count}}; }
    void fromJSON(const JSONObject& json) { json.read("count", count); }
};

class StorageTest : public GameTest {
protected:
    StorageTest() {
        KeyValue::setPrefix("glamfold");
        init("device");
    }

    // The fallback of -1 means that no entry was found, since no test stores a negative count.
    static int storedCount() { return read<Counter>("entry", Counter{-1})->count; }
    /// Looks past the encrypted store, which would complete a write under way.
    static std::string rawEntry() { return KeyValue::readString(getStorageKey("entry")); }
};

TEST_F(StorageTest, ReadersCacheAndOnlyTheGamesOwnArePrefixed) {
    KeyValueReaderLong reader("coins");
    // Zero equals the reader's default, and setting it leaves no key behind.
    reader.setValue(0);
    EXPECT_FALSE(KeyValue::hasKey("coins"));
    // This number does not fit in 32 bits and is kept as text, under the prefixed key.
    reader.setValue(-5'000'000'000);
    EXPECT_EQ(Preferences::getString("glamfold.coins"), "-5000000000");

    KeyValue::writeString("coins", "many");
    // The reader answers from its cache until refresh, which then finds text that is no number and
    // yields 0.
    EXPECT_EQ(reader.value(), -5'000'000'000);
    reader.refresh();
    EXPECT_EQ(reader.value(), 0);

    GameTestReaderBool("switch").setValue(true);
    EXPECT_EQ(Preferences::getInt("switch"), 1);
}

TEST_F(StorageTest, AnEntryBelongsToItsInstallation) {
    write("entry", Counter{3});
    EXPECT_EQ(await(readAsync<Counter>("entry"))->count, 3);
    // The same key finds nothing under another installation, but naming the first one explicitly
    // still reaches its record.
    init("another device");
    EXPECT_EQ(storedCount(), -1);
    EXPECT_EQ(read<Counter>("entry", {}, "device")->count, 3);

    writeEncodedString("entry", "damaged!");
    EXPECT_FALSE(await(readAsync<Counter>("entry")));
    EXPECT_EQ(takeErrors().size(), 1U);
}

TEST_F(StorageTest, TheLastWriteOrDeletionWins) {
    // Each change follows five queued writes, 0 to 4, so with no further change 4 must remain. An
    // empty optional counts as a deletion, after which storedCount gives -1.
    const std::pair<CallbackVoid, int> lastChanges[] = {
        {[] {}, 4},
        {[] { write("entry", Counter{9}); }, 9},
        {[] { deleteKey("entry"); }, -1},
        {[] { writeAsyncLater("entry", std::optional<Counter>()); }, -1},
    };
    for (const auto& [change, expected] : lastChanges) {
        for (int count = 0; count < 5; ++count) {
            writeAsyncLater("entry", Counter{count});
        }
        change();
        runFrames(2);
        EXPECT_EQ(storedCount(), expected);
    }
    // No frame runs before this read, so the read itself must complete the write under way.
    writeAsyncLater("entry", Counter{7});
    EXPECT_EQ(storedCount(), 7);
}

TEST_F(StorageTest, NoWriteIsLeftUnderWayWhileTheGameIsPaused) {
    writeAsyncLater("entry", Counter{1});
    EXPECT_EQ(rawEntry(), "");
    // Pausing has to finish the write before it returns, as no frame follows in which that could
    // happen.
    Stage::setPaused(true);
    const std::string first = rawEntry();
    EXPECT_NE(first, "");

    // While paused, a write is stored at once. The raw text is compared because storedCount would
    // itself complete the write.
    writeAsyncLater("entry", Counter{2});
    EXPECT_NE(rawEntry(), first);
    Stage::setPaused(false);
    runFrames(2);
    EXPECT_EQ(storedCount(), 2);
}

TEST_F(StorageTest, AWriteKeepsTheJsonOfItsRecordAsItWasWhenItWasGiven) {
    struct Notes {
        JSONObject notes;

        JSONObject toJSON() const { return {{"notes", notes}}; }
        void fromJSON(const JSONObject& json) { json.read("notes", notes); }
    };
    // Every worker waits, so that the write is encoded only after the record has changed.
    std::promise<void> go;
    // The future is shared because each job holds its own copy and they all wait for one signal.
    const std::shared_future<void> started = go.get_future().share();
    for (int worker = 0; worker < 4; ++worker) {
        BackgroundJob::run([started] { started.wait(); }, [] {});
    }
    Notes record{{{"last", "given"}}};
    writeAsyncLater("entry", record);
    record.notes.set("last", "changed");
    go.set_value();
    runFrames(2);
    EXPECT_EQ(read<Notes>("entry")->notes.get<std::string>("last"), "given");
}

TEST_F(StorageTest, MigrationMovesARecordIntoAPrivateFile) {
    namespace fs = std::filesystem;
    const TemporaryDataFolder folder;
    write("entry", Counter{5});
    // The first read moves the record: afterwards the key is empty and the file has it.
    EXPECT_EQ(readFromFileMigrating<Counter>("entry")->count, 5);
    EXPECT_EQ(rawEntry(), "");
    EXPECT_EQ(readFromFile<Counter>("entry")->count, 5);

    flush();
    // Masking with the group and other bits must leave nothing: a mode of 0600 gives 0600 & 0077 =
    // 0, while 0644 would leave 0044.
    constexpr fs::perms SHARED = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(folder.path()).permissions() & SHARED, fs::perms::none);
    for (const fs::directory_entry& file : fs::directory_iterator(folder.path())) {
        EXPECT_EQ(file.status().permissions() & SHARED, fs::perms::none) << file.path();
    }
}

TEST_F(StorageTest, MigrationWithoutAFolderLosesNothing) {
    // This test makes no TemporaryDataFolder, so the record must be returned and also stay in the
    // encrypted store.
    write("entry", Counter{5});
    EXPECT_EQ(readFromFileMigrating<Counter>("entry")->count, 5);
    EXPECT_EQ(storedCount(), 5);
}

TEST_F(StorageTest, TheUserIdIsRepairedFromEitherCopyAndNeverLogged) {
    using namespace AuthenticationIdStorage;
    EXPECT_FALSE(readAndSyncUserId("id"));
    KeyValue::writeString("id", "first-secret");
    EXPECT_EQ(readAndSyncUserId("id"), "first-secret");
    KeyValue::writeString("id", "second-secret");
    // The read before this one made a second copy, which now wins over the changed one and
    // overwrites it.
    EXPECT_EQ(readAndSyncUserId("id"), "first-secret");
    EXPECT_EQ(KeyValue::readString("id"), "first-secret");
    EXPECT_TRUE(hasLogged("LocalId does not match"));
    // Both ids contain this word, so one check covers them.
    EXPECT_FALSE(hasLogged("secret"));

    // Both copies must go, or the next read would restore the id from the one left.
    deleteUserId("id");
    EXPECT_FALSE(readAndSyncUserId("id"));
}

TEST_F(StorageTest, ACopyOfTheIdWithADigitChangedGivesWayToTheSoundOne) {
    using namespace AuthenticationIdStorage;
    // No server to ask: only the copies themselves can tell which one was changed.
    const IdCheck form{.hasForm = [](std::string_view id) { return id.starts_with("mb-"); }};
    for (const char* copy : {"persistent.id", "id"}) {
        saveUserId("id", "mb-1000-17");
        // The changed id still has the right form, so the form alone could not tell it from the
        // sound one.
        KeyValue::writeString(copy, "mb-1001-17");
        EXPECT_EQ(readAndSyncUserId("id", form).id, "mb-1000-17") << copy;
        EXPECT_EQ(KeyValue::readString(copy), "mb-1000-17") << copy;
    }

    // Copies kept before the digests count by their form, and gain their digests when read.
    deleteUserId("id");
    KeyValue::writeString("persistent.id", "mb-2000-17");
    KeyValue::writeString("id", "mb-2000-17");
    EXPECT_EQ(readAndSyncUserId("id", form).id, "mb-2000-17");
    // The read above gave the copies their digests, so this change is now noticed although its
    // form is right.
    KeyValue::writeString("persistent.id", "mb-2001-17");
    EXPECT_EQ(readAndSyncUserId("id", form).id, "mb-2000-17");
}

TEST_F(StorageTest, AResourceReportsItsProgressUnlessItIsMissing) {
    std::vector<int> reports;
    const auto load = [&](const char* name) {
        return await(JsonResource::readResourceFromFileMultiThreaded<Counter>(
            name, [&](int percents) { reports.push_back(percents); }));
    };
    EXPECT_TRUE(load("translations/keys"));
    EXPECT_FALSE(load("nothing"));
    // Both loads report into the same list, so the missing resource must have added nothing.
    EXPECT_THAT(reports, testing::ElementsAre(10, 100));
    EXPECT_THAT(takeErrors(), testing::ElementsAre("Can't load Resource nothing"));
}

} // namespace
