/*
 * Checks that a sprite loaded from a web address is shared, forgotten after a while and fetched
 * from nowhere else. The fixture runs a small HTTP server on a thread of its own, which serves one
 * picture, counts its downloads and redirects on request. show() builds a sprite with a
 * placeholder and gives it the address; a name still equal to the placeholder's means that nothing
 * was taken.
 */
#include "app/widgets/web_sprite.h"
#include "platform/base/files.h"
#include "platform/device/application.h"
#include "platform/device/data_folder.h"
#include "platform/render/sprite.h"
#include "support/screen_test.h"

#include <httplib.h>

#include <atomic>

namespace {

constexpr char PLACEHOLDER[] = "icons/avatars/0";

class WebSpriteTest : public ScreenTest {
protected:
    WebSpriteTest() {
        const std::string png = Image(4, 4).encodePng();
        Files::write(localFile, png);
        server_.Get("/photo", [this, png](const auto&, httplib::Response& response) {
            ++downloads;
            response.set_content(png, "image/png");
        });
        server_.Get("/moved", [](const httplib::Request& request, httplib::Response& response) {
            response.set_redirect(request.get_param_value("to"));
        });
        site = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the listening thread, so that no test asks a server that does not answer yet
        // and stop() in the destructor finds it running.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~WebSpriteTest() override {
        server_.stop();
        thread_.join();
    }

    static Ref<SpriteWidget> show(const std::string& url) {
        const auto photo =
            load(fmt::format(R"(<sprite with="WebSprite" image="{}"/>)", PLACEHOLDER));
        photo->component<WebSprite>()->setSpriteUrl(url);
        return photo.as<SpriteWidget>();
    }

    // Declared before localFile, whose path is read as that member is initialised, when the
    // temporary folder is already in place.
    TemporaryDataFolder folder;
    std::string localFile = Application::persistentDataPath() + "/private.png";
    std::string site;
    // Atomic because the server's threads count while the test's thread reads.
    std::atomic<int> downloads = 0;

private:
    httplib::Server server_;
    std::thread thread_;
};

TEST_F(WebSpriteTest, PictureIsSharedAndForgottenFiveSecondsAfterItsLastUse) {
    const auto first = show(site + "/photo");
    const auto second = show(site + "/photo");
    runFor(4);
    EXPECT_EQ(first->sprite()->size(), (Vec2{4, 4}));
    EXPECT_EQ(second->sprite(), first->sprite());
    EXPECT_EQ(show(site + "/photo")->sprite(), first->sprite());
    EXPECT_EQ(downloads, 1);

    // Past five seconds since the request at 4 s, so the picture is downloaded again although
    // `first` and `second` are still held.
    runFor(5.1);
    show(site + "/photo");
    runFrames(2);
    EXPECT_EQ(downloads, 2);
}

TEST_F(WebSpriteTest, FetchesNothingButWebAddressesEvenAfterARedirect) {
    // The file exists and holds a valid picture, so only the kind of address can keep it out. The
    // third sprite shows that a redirect as such is followed.
    const auto direct = show("file://" + localFile);
    const auto redirected = show(site + "/moved?to=file://" + localFile);
    const auto allowed = show(site + "/moved?to=/photo");
    runFor(0.2);

    EXPECT_EQ(direct->sprite()->name(), PLACEHOLDER);
    EXPECT_EQ(redirected->sprite()->name(), PLACEHOLDER);
    EXPECT_NE(allowed->sprite()->name(), PLACEHOLDER);
}

} // namespace
