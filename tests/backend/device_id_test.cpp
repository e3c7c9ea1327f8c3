/*
 * Checks how the device's id survives when its stored copies are lost or damaged. One copy is in
 * the preferences, the other in the file "persistent", and the tests delete or change either
 * between two launches. A launch answers from a copy that it can use, and otherwise makes a new
 * id. When the preferences were lost, the recovery function may be asked whether that new id has
 * been given a player, and a loss that nothing makes good is reported through ProgressLoss.
 */
#include "backend/auth/api_user_id.h"
#include "backend/player/progress_loss.h"
#include "platform/base/files.h"
#include "platform/device/data_folder.h"
#include "platform/device/preferences.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

class DeviceIdTest : public GameTest {
protected:
    ~DeviceIdTest() override {
        // Both functions are set by static calls and hold references into a test, so they are
        // cleared before those go away.
        ApiUserId::setRecovery({});
        ApiUserId::setLookup({});
        fs::remove_all(root);
    }

    /// The id that a launch on the folder reads or makes.
    std::string launch() {
        // Drops what the earlier launch held in memory, so the id has to come from the files. The
        // folder object is local, which leaves the files free to be changed between launches.
        endProcess();
        const DataFolder folder(path);
        Preferences::setInt("setting", 1);
        return ApiUserId::getUserDeviceId();
    }

    /// Hands out the player to every id that it is asked about.
    void setRecovery() {
        ApiUserId::setRecovery([this](const std::string& id) {
            askedFor.push_back(id);
            return true;
        });
    }

    /// The id's second copy, changed as the text of the file.
    void changePersistent(const std::function<std::string(std::string)>& change) const {
        const std::string file = path + "/persistent";
        // Needs an earlier launch, because the file must exist to be read.
        ASSERT_TRUE(Files::write(file, change(*Files::read(file))));
    }

    const std::string root = DataFolder::makeTemporary();
    const std::string path = root + "/game";
    std::vector<std::string> askedFor;
};

TEST_F(DeviceIdTest, AnIdThatThePreferencesLostComesBackFromItsSecondCopyUnlogged) {
    const std::string id = launch();
    EXPECT_FALSE(ApiUserId::wasRecovered());
    EXPECT_EQ(launch(), id);
    EXPECT_FALSE(ApiUserId::wasRecovered());

    // Leaves "persistent" as the one source of the id.
    fs::remove(path + "/preferences.sqlite");
    EXPECT_EQ(launch(), id);
    EXPECT_TRUE(ApiUserId::wasRecovered());
    // The launch before has put the id back into the preferences, so this one is an ordinary start
    // and no longer counts as recovered.
    EXPECT_EQ(launch(), id);
    EXPECT_FALSE(ApiUserId::wasRecovered());
    EXPECT_FALSE(hasLogged(id));
}

TEST_F(DeviceIdTest, TheRecoveryIsAskedOnceAndOnlyWhenThePreferencesWereLost) {
    setRecovery();
    const std::string first = launch();
    // A first launch has no preferences either, so it asks as well, with the id that it has just
    // made.
    EXPECT_THAT(askedFor, testing::ElementsAre(first));
    EXPECT_TRUE(ApiUserId::wasRecovered());

    // A deliberate log-out, in this run and at the next launch.
    ApiUserId::removeUserDeviceId();
    // After a log-out the next call makes a new id at once, without asking the recovery.
    EXPECT_NE(ApiUserId::getUserDeviceId(), first);
    setRecovery();
    {
        // Logs out in a run of its own, so that the launch after it finds preferences that exist
        // but hold no id. That is no loss, and the number of questions stays at one.
        const DataFolder folder(path);
        ApiUserId::removeUserDeviceId();
    }
    launch();
    EXPECT_EQ(askedFor.size(), 1U);
    EXPECT_FALSE(ApiUserId::wasRecovered());

    fs::remove(path + "/preferences.sqlite");
    // With the second copy left in place the old id would come back from it; just with both gone
    // is the new id asked about.
    fs::remove(path + "/persistent");
    setRecovery();
    const std::string last = launch();
    EXPECT_THAT(askedFor, testing::ElementsAre(first, last));
    EXPECT_TRUE(ApiUserId::wasRecovered());
}

TEST_F(DeviceIdTest, ADamagedSecondCopyNeverReplacesThePlayer) {
    const std::string id = launch();
    // Knows the true id and no other, so an id altered by the damage is not taken for a player.
    ApiUserId::setLookup([&](const std::string& asked) { return asked == id; });
    const std::pair<const char*, std::function<std::string(std::string)>> damages[] = {
        {"a digit changed",
         [](std::string text) {
             // Starts the search a few characters into the id. A 7 becomes 8 and any other digit
             // becomes 7, so the copy is sure to differ.
             const size_t digit = text.find_first_of("0123456789", text.find("UID5=") + 8);
             text[digit] = text[digit] == '7' ? '8' : '7';
             return text;
         }},
        {"cut short", [](std::string text) { return text.substr(0, 24); }},
        {"not an id", [](std::string) { return std::string("UID5=mb-1234\n"); }},
    };
    for (const auto& [name, damage] : damages) {
        changePersistent(damage);
        EXPECT_EQ(launch(), id) << name;
        EXPECT_FALSE(ApiUserId::wasRecovered()) << name;
        EXPECT_EQ(ProgressLoss::take().kind, ProgressLoss::Kind::None) << name;
        // Repaired from the other copy.
        ApiUserId::setLookup({});
        // Without a lookup the launch has just the two copies to go by, so this shows that the one
        // before left them in agreement.
        EXPECT_EQ(launch(), id) << name;
        ApiUserId::setLookup([&](const std::string& asked) { return asked == id; });
    }
    EXPECT_FALSE(hasLogged(id));
}

TEST_F(DeviceIdTest, WithBothCopiesDamagedThePlayerIsToldAndTheCopiesKeptAside) {
    const std::string id = launch();
    const auto damageBoth = [&] {
        // Keeps the first line, puts an x behind it and drops the rest, so the id no longer reads
        // as it was written.
        changePersistent([](std::string text) { return text.substr(0, text.find('\n')) + "x\n"; });
        fs::remove(path + "/preferences.sqlite");
    };
    // The game's own server still knows the player, and hands it to the new id.
    damageBoth();
    setRecovery();
    const std::string recovered = launch();
    EXPECT_NE(recovered, id);
    // The question is about the new id, as the damaged one is not trusted even for that.
    EXPECT_THAT(askedFor, testing::ElementsAre(recovered));
    EXPECT_TRUE(ApiUserId::wasRecovered());
    EXPECT_EQ(ProgressLoss::take().kind, ProgressLoss::Kind::None);
    // Nothing knows it: the new player is not a silent one.
    changePersistent([](std::string text) { return text.substr(0, text.find('\n')) + "x\n"; });
    {
        const DataFolder folder(path);
        // Deletes the id alone and keeps the preferences, so this is not the loss in which the
        // recovery is asked, and the launch ends with a player that nobody knows.
        Preferences::deleteKey("UID5");
    }
    const std::string fresh = launch();
    EXPECT_NE(fresh, recovered);
    EXPECT_FALSE(ApiUserId::wasRecovered());
    const ProgressLoss loss = ProgressLoss::take();
    EXPECT_EQ(loss.kind, ProgressLoss::Kind::AllOfIt);
    EXPECT_TRUE(loss.isDamagedFileKept);
    // The damaged text is kept in the same file under a name of its own, the x included, while the
    // new id takes its place.
    EXPECT_NE(Files::read(path + "/persistent")->find("UID5.damaged=" + recovered + "x"),
              std::string::npos);
    EXPECT_FALSE(hasLogged(recovered));
}

} // namespace
