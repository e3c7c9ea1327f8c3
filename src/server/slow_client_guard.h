#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace server {

/// Keeps slow clients from holding the threads that serve the rest. A connection has a short
/// while to send its headers, again after each answer, and one address a number of connections
/// at once; one that breaks either is shut. The HTTP library offers no hook for a connection before
/// its headers have come, so the guard looks through the process's sockets on the server's port,
/// and the server tells it where headers have come and answers gone.
class SlowClientGuard {
public:
    struct Limits {
        std::chrono::milliseconds headerDeadline;
        /// How long the library keeps an idle connection open for its next request.
        std::chrono::milliseconds keepAlive;
        int connectionsPerAddress;
        /// Between two looks through the process's sockets.
        std::chrono::milliseconds lookInterval;
    };

    SlowClientGuard(int port, Limits limits);
    ~SlowClientGuard();

    /// By the peer's address and port, as the library gives them.
    void headersArrived(const std::string& address, int port);
    void answered(const std::string& address, int port);

private:
    using Time = std::chrono::steady_clock::time_point;

    struct Connection {
        int socket = -1;
        std::string address;
        Time since;
        /// Until this, the connection may take its time for its headers.
        Time deadline;
        bool isWaitingForHeaders = true;
    };

    void watch(std::stop_token stop);
    void look();

    const int port_;
    const Limits limits_;
    std::mutex mutex_;
    /// By "address:port" of the peer.
    std::map<std::string, Connection> connections_;
    std::jthread watcher_;
};

} // namespace server
