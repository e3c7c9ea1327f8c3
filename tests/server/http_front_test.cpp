#include "server/http_front.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

using namespace std::chrono_literals;

/// Far more than a socket takes at once, and different from place to place.
const std::string& large() {
    static const std::string text = [] {
        std::string made(32 * 1024 * 1024, '\0');
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
        }
        return made;
    }();
    return text;
}

/// A front on a loopback port whose answers are the paths that they answer, but for /large. A
/// request for /slow is answered only once `release` is called, and `started` tells when its worker
/// has it.
class EchoFront {
public:
    explicit EchoFront(server::HttpFront::Limits limits) {
        const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{.sin_family = AF_INET};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listening, SOMAXCONN);
        socklen_t size = sizeof address;
        getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        front_ = std::make_unique<server::HttpFront>(
            listening, nullptr, limits,
            [this](std::string_view request, const server::HttpFront::Peer&, bool, bool) {
                const std::size_t start = request.find(' ') + 1;
                const std::string path(request.substr(start, request.find(' ', start) - start));
                if (path == "/slow") {
                    started_.set_value();
                    released_.wait();
                }
                const std::string body = path == "/large" ? large() : path;
                return server::HttpFront::Answer{fmt::format(
                    "HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", body.size(), body)};
            });
    }

    ~EchoFront() {
        release();
        front_.reset();
    }

    /// A connection from this computer, which gives up reading after ten seconds.
    int connect() const {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port_)};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        const timeval patience{.tv_sec = 10};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        return socket;
    }

    void awaitStarted() {
        EXPECT_EQ(started_.get_future().wait_for(10s), std::future_status::ready);
    }

    void release() {
        if (!isReleased_) {
            isReleased_ = true;
            release_.set_value();
        }
    }

private:
    std::uint16_t port_ = 0;
    std::promise<void> started_;
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    bool isReleased_ = false;
    std::unique_ptr<server::HttpFront> front_;
};

void sendAll(int socket, std::string_view bytes) {
    ASSERT_EQ(::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
}

std::string get(std::string_view path) {
    return fmt::format("GET {} HTTP/1.1\r\nHost: x\r\n\r\n", path);
}

/// The body of the next answer on the socket, after what `kept` holds of it; empty when the
/// connection ends or nothing comes for ten seconds.
std::string nextAnswer(int socket, std::string& kept) {
    std::optional<std::size_t> whole;
    for (;;) {
        const std::size_t headEnd = kept.find("\r\n\r\n");
        if (!whole && headEnd != std::string::npos) {
            const std::size_t length = kept.find("Content-Length: ");
            whole = headEnd + 4 + std::stoul(kept.substr(length + 16));
        }
        if (whole && kept.size() >= *whole) {
            std::string body = kept.substr(headEnd + 4, *whole - headEnd - 4);
            kept.erase(0, *whole);
            return body;
        }
        char chunk[65536];
        const ssize_t size = recv(socket, chunk, sizeof chunk, 0);
        if (size <= 0) {
            return "";
        }
        kept.append(chunk, static_cast<std::size_t>(size));
    }
}

} // namespace

// Whether the next request came with the last or while it was served, it is answered after it, at
// once: the connection stays open a minute, so that an answer left waiting for the connection's
// end of idling would not come in the ten seconds that the client waits.
TEST(ServerHttpFront, PipelinedRequestsAreAnsweredInTurn) {
    EchoFront front({.workers = 2, .keepAlive = 60s});
    const int socket = front.connect();
    std::string kept;
    sendAll(socket, get("/one") + get("/two") + get("/three"));
    EXPECT_EQ(nextAnswer(socket, kept), "/one");
    EXPECT_EQ(nextAnswer(socket, kept), "/two");
    EXPECT_EQ(nextAnswer(socket, kept), "/three");

    sendAll(socket, get("/slow"));
    front.awaitStarted();
    sendAll(socket, get("/after"));
    std::this_thread::sleep_for(100ms);
    front.release();
    EXPECT_EQ(nextAnswer(socket, kept), "/slow");
    EXPECT_EQ(nextAnswer(socket, kept), "/after");
    sendAll(socket, get("/last"));
    EXPECT_EQ(nextAnswer(socket, kept), "/last");
    close(socket);
}

// What the socket does not take from the worker at once goes out after it, and then the next
// answer.
TEST(ServerHttpFront, AnAnswerLargerThanTheSocketTakesGoesOutWhole) {
    EchoFront front({.workers = 2, .keepAlive = 60s});
    const int socket = front.connect();
    std::string kept;
    sendAll(socket, get("/large") + get("/next"));
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(nextAnswer(socket, kept) == large());
    EXPECT_EQ(nextAnswer(socket, kept), "/next");
    close(socket);
}

// Soon after its idling time, where nothing else would wake the front for half a minute.
TEST(ServerHttpFront, AConnectionIdleAfterItsAnswerIsShut) {
    EchoFront front({.workers = 2, .headerDeadline = 30s, .keepAlive = 300ms});
    const int socket = front.connect();
    std::string kept;
    sendAll(socket, get("/one"));
    EXPECT_EQ(nextAnswer(socket, kept), "/one");
    const auto answered = std::chrono::steady_clock::now();
    char byte = 0;
    EXPECT_EQ(recv(socket, &byte, 1, 0), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - answered, 5s);
    close(socket);
}

// The connection that hung up while its request was served is let go, so that its address, which
// may hold one, is served again.
TEST(ServerHttpFront, AClientThatHangsUpWhileServedLeavesItsPlace) {
    EchoFront front({.workers = 2, .connectionsPerAddress = 1, .keepAlive = 60s});
    const int gone = front.connect();
    sendAll(gone, get("/slow"));
    front.awaitStarted();
    const linger reset{.l_onoff = 1, .l_linger = 0};
    setsockopt(gone, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(gone);
    std::this_thread::sleep_for(100ms);
    front.release();

    std::string answer;
    const auto start = std::chrono::steady_clock::now();
    while (answer.empty() && std::chrono::steady_clock::now() - start < 10s) {
        const int socket = front.connect();
        std::string kept;
        const std::string request = get("/next");
        ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
        answer = nextAnswer(socket, kept);
        close(socket);
    }
    EXPECT_EQ(answer, "/next");
}
