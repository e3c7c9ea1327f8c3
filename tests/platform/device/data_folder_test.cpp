/*
 * Checks what the game's data folder keeps through reopening, a kill, damage and a deleted file,
 * and who may read it. A DataFolder opens its path for as long as the object lives, and the static
 * Preferences and PersistentValues work on the open one. That is why the tests close one in an
 * inner scope before they open the next. The last test is separate and checks that resource names
 * stay within the game's folders.
 */
#include "platform/base/files.h"
#include "platform/device/data_folder.h"
#include "platform/device/persistent_values.h"
#include "platform/device/preferences.h"
#include "platform/device/resources.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

class DataFolderTest : public GameTest {
protected:
    ~DataFolderTest() override { fs::remove_all(root); }

    // Members are initialised in this order, and the two below build on root.
    const std::string root = DataFolder::makeTemporary();
    const std::string path = root + "/game";
    const std::string file = path + "/preferences.sqlite";
};

TEST_F(DataFolderTest, PreferencesKeepTheirKindAndTheirBytesForTheirOwnerAlone) {
    // The length is given because the text contains a zero byte, where a plain literal would end.
    const std::string bytes("a\0'\xFF", 4);
    {
        const DataFolder folder(path);
        Preferences::setInt("number", -5);
        Preferences::setString("digits", "12");
        // The quote and the dashes in this key would break an SQL statement that had the key
        // pasted into its text.
        Preferences::setString("'; --", bytes);
        Preferences::setInt("dropped", 1);
        // The flush puts "dropped" on the disk first, so the deletion has to remove a stored entry
        // and not merely cancel a waiting one.
        Preferences::flush();
        Preferences::deleteKey("dropped");
        for (const fs::path& each : fs::directory_iterator(path)) {
            // No permission may remain for the group or for others.
            EXPECT_EQ(fs::status(each).permissions() & ~fs::perms::owner_all, fs::perms::none)
                << each;
        }
        EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
    }
    const DataFolder folder(path);
    EXPECT_EQ(Preferences::getInt("number"), -5);
    EXPECT_EQ(Preferences::getString("digits"), "12");
    // A string is not read as a number even if it looks like one, so the default 7 comes back.
    EXPECT_EQ(Preferences::getInt("digits", 7), 7);
    EXPECT_EQ(Preferences::getString("'; --"), bytes);
    EXPECT_FALSE(Preferences::hasKey("dropped"));
}

TEST_F(DataFolderTest, AWriteIsOnTheDiskWithinASecondWithoutAFlush) {
    const std::string asLeftByAKill = root + "/copy";
    {
        const DataFolder folder(path);
        Preferences::setInt("coins", 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        // Copied while the folder is still open, so a write made on closing cannot help the copy.
        fs::copy(path, asLeftByAKill);
    }
    const DataFolder folder(asLeftByAKill);
    EXPECT_EQ(Preferences::getInt("coins"), 20);
}

TEST_F(DataFolderTest, EachDamagedFileIsSetAsideUntouched) {
    Files::makeFolder(path);
    for (const char* damage : {"the first ruin of a database", "the second ruin of a database"}) {
        // On the second pass this overwrites the database that the first pass created in place of
        // the ruin.
        Files::write(file, damage);
        const DataFolder folder(path);
        Preferences::setInt("fresh", 1);
    }
    EXPECT_EQ(Files::read(file + ".damaged"), "the first ruin of a database");
    EXPECT_EQ(Files::read(file + ".damaged-2"), "the second ruin of a database");
    EXPECT_TRUE(hasLogged("is damaged"));
    const DataFolder folder(path);
    EXPECT_EQ(Preferences::getInt("fresh"), 1);
}

TEST_F(DataFolderTest, TheOpeningTellsWhetherTheFileHeldEntriesNothingOrDamage) {
    using Found = Preferences::Found;
    const auto reopened = [&] {
        const DataFolder folder(path);
        // Leaves an entry behind, so the next opening finds one unless the file is replaced in
        // between.
        Preferences::setInt("setting", 1);
        return Preferences::found();
    };
    EXPECT_EQ(reopened(), Found::Nothing);
    EXPECT_EQ(reopened(), Found::Entries);
    // An empty file counts as holding nothing, not as damage.
    Files::write(file, "");
    EXPECT_EQ(reopened(), Found::Nothing);
    Files::write(file, "These are not the preferences.");
    EXPECT_EQ(reopened(), Found::Damage);
    // The last opening found damage, but once its folder is closed the answer is back to Nothing.
    EXPECT_EQ(Preferences::found(), Found::Nothing);
}

TEST_F(DataFolderTest, PersistentValuesOutliveThePreferencesForTheirOwnerAlone) {
    {
        const DataFolder folder(path);
        EXPECT_TRUE(PersistentValues::set("id", "mb-1"));
        EXPECT_TRUE(PersistentValues::set("sum", "1+1=2"));
    }
    // With no folder open, a read gives an empty string instead of the value stored before.
    EXPECT_FALSE(PersistentValues::isAvailable());
    EXPECT_EQ(PersistentValues::get("id"), "");
    // Persistent values live in a file of their own, so they outlast the preferences database.
    fs::remove(file);

    const DataFolder folder(path);
    EXPECT_EQ(PersistentValues::get("id"), "mb-1");
    EXPECT_EQ(PersistentValues::get("sum"), "1+1=2");
    EXPECT_EQ(fs::status(path + "/persistent").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // Storing an empty string leaves the other entry as it was.
    EXPECT_TRUE(PersistentValues::set("id", ""));
    EXPECT_EQ(PersistentValues::get("id"), "");
    EXPECT_EQ(PersistentValues::get("sum"), "1+1=2");
    // An equals sign is refused in a name but kept in a value, as "1+1=2" shows. A line break is
    // refused in a value.
    EXPECT_THROW(PersistentValues::set("a=b", "c"), std::invalid_argument);
    EXPECT_THROW(PersistentValues::set("id", "two\nlines"), std::invalid_argument);
}

TEST_F(DataFolderTest, AFolderInUseOrUnwritableIsRefusedWithoutHarmToTheOpenOne) {
    const DataFolder folder(path);
    Preferences::setInt("kept", 1);
    EXPECT_THAT([&] { DataFolder again(path); },
                ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    // The parent here is a regular file, so no folder can be made below it.
    EXPECT_THAT([&] { DataFolder underAFile(file + "/game"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Cannot write")));
    EXPECT_EQ(Preferences::getInt("kept"), 1);
}

TEST(ResourcesTest, ANameCannotLeaveTheGamesFolders) {
    // Shows first that resources can be read at all, so the refusals below are due to the names:
    // two climb out, one is absolute and one is a folder.
    EXPECT_TRUE(Resources::readText("text/emoji"));
    for (const char* name :
         {"../config/glamfold.json", "text/../../Makefile", "/etc/passwd", "text"}) {
        EXPECT_FALSE(Resources::readText(name)) << name;
    }
}

} // namespace
