#include "core/codec/crypto.h"
#include "core/codec/gzip_compression.h"
#include "platform/base/random.h"
#include "platform/device/data_folder.h"
#include "server/local_server.h"
#include "support/server_test.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

namespace {

/// A connection to the server from one of this computer's loopback addresses; -1 if none.
int connectFrom(const std::string& source, int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, source.c_str(), &address.sin_addr);
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, server::LocalServer::LOOPBACK, &address.sin_addr);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

/// Connections that send their headers at once and then their body a byte a second, from five
/// addresses, each opened again as soon as the server shuts it.
class SlowClients {
public:
    static constexpr int ADDRESSES = 5;

    SlowClients(int port, int count) : port_(port), sockets_(count, -1) {
        thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
    }

    ~SlowClients() {
        thread_.request_stop();
        thread_.join();
        for (const int socket : sockets_) {
            if (socket >= 0) {
                close(socket);
            }
        }
    }

    int open() const { return open_; }
    int shut() const { return shut_; }

private:
    std::string addressOf(std::size_t slot) const {
        return fmt::format("127.0.0.{}", 2 + slot % ADDRESSES);
    }

    void reopen(std::size_t slot) {
        if (sockets_[slot] >= 0) {
            close(sockets_[slot]);
            ++shut_;
        }
        sockets_[slot] = connectFrom(addressOf(slot), port_);
        constexpr std::string_view HEAD = "POST /api/update-me/ HTTP/1.1\r\nHost: x\r\nRequestId: "
                                          "1\r\nContent-Length: 1000000\r\n\r\n";
        if (sockets_[slot] >= 0 && ::send(sockets_[slot], HEAD.data(), HEAD.size(), MSG_NOSIGNAL) !=
                                       static_cast<ssize_t>(HEAD.size())) {
            close(sockets_[slot]);
            sockets_[slot] = -1;
        }
    }

    void run(std::stop_token stop) {
        for (std::size_t slot = 0; slot < sockets_.size(); ++slot) {
            reopen(slot);
        }
        auto nextByte = std::chrono::steady_clock::now();
        while (!stop.stop_requested()) {
            std::vector<pollfd> polled;
            for (const int socket : sockets_) {
                polled.push_back({.fd = socket, .events = POLLIN});
            }
            poll(polled.data(), polled.size(), 50);
            const bool isByteDue = std::chrono::steady_clock::now() >= nextByte;
            if (isByteDue) {
                nextByte += std::chrono::seconds(1);
            }
            int open = 0;
            for (std::size_t slot = 0; slot < sockets_.size(); ++slot) {
                char byte = 'A';
                const bool isShut =
                    sockets_[slot] < 0 || (polled[slot].revents & (POLLIN | POLLHUP | POLLERR)) ||
                    (isByteDue && ::send(sockets_[slot], &byte, 1, MSG_NOSIGNAL) != 1);
                if (isShut) {
                    reopen(slot);
                }
                open += sockets_[slot] >= 0;
            }
            open_ = open;
        }
    }

    const int port_;
    std::vector<int> sockets_;
    std::atomic<int> open_ = 0;
    std::atomic<int> shut_ = 0;
    std::jthread thread_;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST(ServerHttp, SlowClientsFromFiveAddressesLeaveHonestLogInsAndDeliveriesServed) {
    const TemporaryDataFolder folder;
    // As few threads as a small server has: the slow connections must hold none of them.
    const server::LocalServer backend(server::LocalServer::Options{
        .dataFolder = folder.path(), .threads = 8, .acceptsCheats = true});
    Client{backend.url()}.logIn("mb-warm");
    const SlowClients slow(backend.port(), 300);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    double slowest = 0;
    int fewestSlowOpen = 300;
    for (int i = 1; i <= 20; ++i) {
        fewestSlowOpen = std::min(fewestSlowOpen, slow.open());
        const auto start = std::chrono::steady_clock::now();
        Client honest{backend.url()};
        honest.logIn(fmt::format("mb-honest-{}", i));
        const int coins = coinsOf(honest.update({addCoins(i)}));
        const double seconds = secondsSince(start);
        EXPECT_EQ(coins, i);
        // Served while starved would mean failing or taking the slow ones' whole grace; the time an
        // honest client takes beside them is the benchmarks' to measure.
        EXPECT_LT(seconds, 5.0) << "log-in and delivery " << i;
        slowest = std::max(slowest, seconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_GE(fewestSlowOpen, 290);
    // A byte a second is cut once its headers' grace is over, however often it comes again.
    EXPECT_GE(slow.shut(), 300);
    std::printf("20 log-ins and deliveries beside at least %d slow connections from %d addresses "
                "(%d shut meanwhile): the slowest took %.0f ms\n",
                fewestSlowOpen, SlowClients::ADDRESSES, slow.shut(), 1000 * slowest);
}

TEST(ServerHttp, PlainHttpIsServedOnThisComputersAddressesAlone) {
    const TemporaryDataFolder folder;
    // What starting a server without a certificate on the host says: nothing when it serves.
    const auto refusalOn = [&](const char* host) -> std::string {
        try {
            const server::LocalServer backend(
                server::LocalServer::Options{.dataFolder = folder.path(), .host = host});
            return "";
        } catch (const std::runtime_error& error) {
            return error.what();
        }
    };
    EXPECT_EQ(refusalOn("127.0.0.1"), "");
    EXPECT_EQ(refusalOn("127.3.2.1"), "");
    // A name that merely starts as a loopback address may resolve to any computer: it is refused
    // before anything is looked up.
    for (const char* host : {"127.evil.example", "127.0.0.1.example", "0.0.0.0"}) {
        EXPECT_THAT(refusalOn(host), testing::HasSubstr("takes a certificate")) << host;
    }
}

/// A server of its own that takes cheats, and a client logged in to it.
struct OwnServer {
    explicit OwnServer(const std::string& device) { client.logIn(device); }

    const TemporaryDataFolder folder;
    const server::LocalServer backend{
        server::LocalServer::Options{.dataFolder = folder.path(), .acceptsCheats = true}};
    Client client{backend.url()};
};

/// An answer read whole from the connection, which stays open.
std::string answerFrom(int socket) {
    std::string answer;
    char chunk[65536];
    for (ssize_t size = 0; (size = recv(socket, chunk, sizeof chunk, 0)) > 0;) {
        answer.append(chunk, size);
        const std::size_t headEnd = answer.find("\r\n\r\n");
        const std::size_t length = answer.find("Content-Length: ");
        if (headEnd != std::string::npos && length != std::string::npos &&
            answer.size() >= headEnd + 4 + std::stoul(answer.substr(length + 16))) {
            break;
        }
    }
    return answer;
}

/// The answer to the request, sent whole on the connection.
std::string answerOver(int socket, std::string_view request) {
    EXPECT_EQ(::send(socket, request.data(), request.size(), MSG_NOSIGNAL),
              ssize_t(request.size()));
    return answerFrom(socket);
}

TEST(ServerHttp, ARequestThatKeepsArrivingOverSixSecondsIsAnswered) {
    OwnServer own("mb-1");
    std::vector<JSONObject> parcels;
    for (int i = 0; i < 1000; ++i) {
        parcels.push_back(addCoins(1));
    }
    const std::string requestId = Guid::random().toString();
    const std::string body = own.client.sealed({{"pendingActions", parcels}}, requestId);
    const std::string head = fmt::format(
        "POST /api/update-me/ HTTP/1.1\r\nHost: x\r\nRequestId: {}\r\nAuthorization: Bearer "
        "{}\r\nContent-Length: {}\r\n\r\n",
        requestId, own.client.token, body.size());

    const int socket = connectFrom("127.0.0.1", own.backend.port());
    ASSERT_GE(socket, 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(::send(socket, head.data(), head.size(), MSG_NOSIGNAL), ssize_t(head.size()));
    constexpr int PIECES = 60;
    for (int piece = 0; piece < PIECES; ++piece) {
        const std::size_t from = body.size() * piece / PIECES;
        const std::size_t to = body.size() * (piece + 1) / PIECES;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(::send(socket, body.data() + from, to - from, MSG_NOSIGNAL), ssize_t(to - from))
            << "cut after " << from << " of " << body.size() << " bytes";
    }
    const double sending = secondsSince(start);
    const std::string answer = answerFrom(socket);
    // And then, idle, the connection is closed soon.
    const timeval patience{.tv_sec = 5};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char more = 0;
    EXPECT_EQ(recv(socket, &more, 1, 0), 0);
    close(socket);
    ASSERT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 200);
    const auto zipped = Crypto::decodeToBytes(answer.substr(answer.find("\r\n\r\n") + 4),
                                              own.client.password(requestId));
    ASSERT_TRUE(zipped);
    EXPECT_EQ(coinsOf(JSONObject(GzipCompression::Unzip(*zipped).value())), 1000);
    std::printf("a request of %zu bytes sent over %.1f s was answered\n", body.size() + head.size(),
                sending);
}

// The game's own requests are read and answered apart from the HTTP library's router, and any
// other header sends one through the router: both answers are the same but for their content.
TEST(ServerHttp, AGamesPlainRequestIsAnsweredAsTheRouterAnswersIt) {
    OwnServer own("plain-1");
    const int socket = connectFrom("127.0.0.1", own.backend.port());
    ASSERT_GE(socket, 0);
    std::vector<std::string> heads;
    for (const std::string_view extra : {"", "X-Sent-By: a test\r\n", ""}) {
        const std::string requestId = Guid::random().toString();
        const std::string body =
            own.client.sealed({{"pendingActions", std::vector{addCoins(5)}}}, requestId);
        const std::string answer = answerOver(
            socket, fmt::format("POST /api/update-me/ HTTP/1.1\r\nHost: x\r\nRequestId: "
                                "{}\r\nAuthorization: Bearer {}\r\n{}Content-Length: {}\r\n\r\n{}",
                                requestId, own.client.token, extra, body.size(), body));
        const std::size_t headEnd = answer.find("\r\n\r\n");
        ASSERT_NE(headEnd, std::string::npos) << answer;
        const std::string content = answer.substr(headEnd + 4);
        std::string head = answer.substr(0, headEnd);
        const std::string length = fmt::format("Content-Length: {}\r\n", content.size());
        ASSERT_NE(head.find(length), std::string::npos) << head;
        heads.push_back(head.replace(head.find(length), length.size(), ""));
        const auto zipped = Crypto::decodeToBytes(content, own.client.password(requestId));
        ASSERT_TRUE(zipped);
        EXPECT_EQ(coinsOf(JSONObject(GzipCompression::Unzip(*zipped).value())),
                  5 * static_cast<int>(heads.size()));
    }
    close(socket);
    EXPECT_EQ(heads[0], "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nKeep-Alive: "
                        "timeout=2, max=10000");
    EXPECT_EQ(heads[1], heads[0]);
    EXPECT_EQ(heads[2], heads[0]);
}

} // namespace
