/*
 * Checks that playing, switching and missing clips behave the same whether or not SDL can open an
 * audio driver.
 */
#include "platform/audio/audio.h"
#include "support/game_test.h"

#include <cstdlib>

namespace {

using AudioTest = GameTest;

TEST_F(AudioTest, BehavesAlikeWithADeviceAndWithout) {
    for (const char* driver : {"dummy", "none-such"}) {
        SCOPED_TRACE(driver);
        // SDL reads this variable when audio is opened, so it must be set before Audio::open. No
        // driver is called "none-such", which makes that opening fail.
        setenv("SDL_AUDIODRIVER", driver, 1);
        Audio::open();

        const auto music = makeRef<AudioSource>();
        music->setLoop(true);
        music->setClip("music_board");
        music->play();
        for (int i = 0; i < 50; ++i) {
            Audio::playOneShot("merge");
        }
        EXPECT_TRUE(music->isPlaying());
        music->setClip("music_map");
        EXPECT_FALSE(music->isPlaying());

        Audio::playOneShot(std::string("missing_") + driver);
        EXPECT_EQ(takeErrors().size(), 1u);
        Audio::close();
    }
    EXPECT_TRUE(hasLogged("the game is silent"));
}

} // namespace
