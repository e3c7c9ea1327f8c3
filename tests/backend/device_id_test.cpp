#include "backend/auth/api_user_id.h"
#include "platform/device/data_folder.h"
#include "platform/device/preferences.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class DeviceIdTest : public GameTest {
protected:
    ~DeviceIdTest() override {
        ApiUserId::setRecovery({});
        fs::remove_all(root);
    }

    /// The id that a launch on the folder reads or makes.
    std::string launch() {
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

    const std::string root = DataFolder::makeTemporary();
    const std::string path = root + "/game";
    std::vector<std::string> askedFor;
};

TEST_F(DeviceIdTest, AnIdThatThePreferencesLostComesBackFromItsSecondCopyUnlogged) {
    const std::string id = launch();
    EXPECT_FALSE(ApiUserId::wasRecovered());
    EXPECT_EQ(launch(), id);
    EXPECT_FALSE(ApiUserId::wasRecovered());

    fs::remove(path + "/preferences.sqlite");
    EXPECT_EQ(launch(), id);
    EXPECT_TRUE(ApiUserId::wasRecovered());
    EXPECT_EQ(launch(), id);
    EXPECT_FALSE(ApiUserId::wasRecovered());
    EXPECT_FALSE(hasLogged(id));
}

TEST_F(DeviceIdTest, TheRecoveryIsAskedOnceAndOnlyWhenThePreferencesWereLost) {
    setRecovery();
    const std::string first = launch();
    EXPECT_THAT(askedFor, testing::ElementsAre(first));
    EXPECT_TRUE(ApiUserId::wasRecovered());

    // A deliberate log-out, in this run and at the next launch.
    ApiUserId::removeUserDeviceId();
    EXPECT_NE(ApiUserId::getUserDeviceId(), first);
    setRecovery();
    {
        const DataFolder folder(path);
        ApiUserId::removeUserDeviceId();
    }
    launch();
    EXPECT_EQ(askedFor.size(), 1U);
    EXPECT_FALSE(ApiUserId::wasRecovered());

    fs::remove(path + "/preferences.sqlite");
    fs::remove(path + "/persistent");
    setRecovery();
    const std::string last = launch();
    EXPECT_THAT(askedFor, testing::ElementsAre(first, last));
    EXPECT_TRUE(ApiUserId::wasRecovered());
}

} // namespace
