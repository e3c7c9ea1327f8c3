/*
 * Sends requests through Http to an httplib server on a loopback port and checks that answers and
 * failures alike come back as a HttpResponse. The fixture starts the server on a thread of its own
 * before a test's body runs, and stops and joins it afterwards. Handlers run on the server's
 * threads, so the count they share with the tests is atomic.
 */
#include "platform/base/background.h"
#include "platform/device/http.h"
#include "support/game_test.h"

#include <httplib.h>

#include <atomic>
#include <semaphore>

namespace {

using Result = HttpResponse::Result;

class HttpTest : public GameTest {
protected:
    HttpTest() {
        server_.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            ++arrivals;
            response.set_content(request.get_header_value("Tag") +
                                     request.get_header_value("Evil") + ":" + request.body,
                                 "text/plain");
        });
        server_.Get("/hang", [this](const auto&, auto&) { mayAnswer_.acquire(); });
        url = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Keeps a short test from reaching stop() before listening has begun.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~HttpTest() override {
        // A /hang handler may still be blocked in acquire(), and the join would wait for it.
        mayAnswer_.release();
        server_.stop();
        thread_.join();
    }

    HttpResponse echo(std::string body, std::string tag = "t") {
        return await(Http::send({url + "/echo", std::move(body), {{"Tag", std::move(tag)}}}));
    }

    std::string url;
    std::atomic<int> arrivals = 0;

private:
    httplib::Server server_;
    std::thread thread_;
    std::binary_semaphore mayAnswer_{0};
};

TEST_F(HttpTest, EveryOutcomeIsAResponse) {
    const std::string bytes("a\0b", 3);
    EXPECT_EQ(echo(bytes).body, "t:" + bytes);
    // Were the line break sent as it is, the server would read a second header and answer "t1:".
    // The reply shows it all stayed in Tag's value.
    EXPECT_EQ(echo("", "t\r\nEvil: 1").body, "tEvil: 1:");

    const HttpResponse missing = await(Http::send({url + "/missing"}));
    EXPECT_EQ(missing.result, Result::ProtocolError);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(await(Http::send({"http://127.0.0.1:1/"})).result, Result::ConnectionError);
    EXPECT_EQ(await(Http::send({"file:///etc/passwd"})).body, "");
}

TEST_F(HttpTest, CancellingEndsTheTaskAndTheTransfer) {
    const CancellationSource source;
    const Task<HttpResponse> request = Http::send({url + "/hang"}, source.token());
    source.cancel();
    EXPECT_THROW(request.result(), TaskCancelled);
    runFrames();
    EXPECT_FALSE(BackgroundJob::isAnyUndelivered());
}

TEST_F(HttpTest, ALostReplyReachesTheServerAndAnOfflineRequestDoesNot) {
    Http::setConnectivity(Http::Connectivity::Offline);
    EXPECT_EQ(echo("x").result, Result::ConnectionError);
    EXPECT_EQ(arrivals, 0);
    Http::setConnectivity(Http::Connectivity::LoseReplies);
    EXPECT_EQ(echo("x").result, Result::ConnectionError);
    // The result is the same as when offline, so only the count shows that the server handled this
    // one.
    EXPECT_EQ(arrivals, 1);
}

} // namespace
