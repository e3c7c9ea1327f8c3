/*
 * Shuts connections that are late with their headers or too many for one address. A thread of its
 * own calls look() at each interval, which lists the process's sockets on the port, brings
 * `connections_` up to date and shuts the offenders. Only look() adds and drops entries;
 * headersArrived() and answered() change those it has found. The mutex guards the map between that
 * thread and the server's.
 */
#include "server/slow_client_guard.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <set>
#include <vector>

namespace server {
namespace {

/// The port of a socket's end, or -1.
int portOf(const sockaddr_storage& end) {
    if (end.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(end).sin_port);
    }
    if (end.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(end).sin6_port);
    }
    return -1;
}

// Takes anything but AF_INET for IPv6, so the caller must pass an end of one of these two
// families.
std::string addressOf(const sockaddr_storage& end) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* address =
        end.ss_family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(end).sin_addr)
            : &reinterpret_cast<const sockaddr_in6&>(end).sin6_addr;
    inet_ntop(end.ss_family, address, text, sizeof text);
    return text;
}

// The port tells apart several connections from one address. The address must be spelled alike by
// peerOn() and by the server's calls, or the lookups find nothing.
std::string keyOf(const std::string& address, int port) {
    return address + ":" + std::to_string(port);
}

/// The peer of a connection that was accepted on `port`; empty for any other descriptor.
std::string peerOn(int socket, int port) {
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    int listens = 0;
    socklen_t flagSize = sizeof listens;
    // getsockname() fails for files and pipes, which drops them. The listening socket has the same
    // port and is dropped by SO_ACCEPTCONN.
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size) != 0 ||
        portOf(local) != port ||
        getsockopt(socket, SOL_SOCKET, SO_ACCEPTCONN, &listens, &flagSize) != 0 || listens) {
        return {};
    }
    sockaddr_storage peer{};
    // getsockname() has overwritten the size with the length it used, so it is set back to the
    // full room.
    size = sizeof peer;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) != 0) {
        return {};
    }
    return keyOf(addressOf(peer), portOf(peer));
}

} // namespace

// The thread starts while the members are being initialised, so `watcher_` must stay the last one
// declared. It is then also destroyed first, and its join comes before the mutex and the map go.
SlowClientGuard::SlowClientGuard(int port, Limits limits)
    : port_(port), limits_(limits),
      watcher_([this](std::stop_token stop) { watch(std::move(stop)); }) {}

SlowClientGuard::~SlowClientGuard() {
    watcher_.request_stop();
}

void SlowClientGuard::headersArrived(const std::string& address, int port) {
    const std::lock_guard lock(mutex_);
    if (const auto found = connections_.find(keyOf(address, port)); found != connections_.end()) {
        found->second.isWaitingForHeaders = false;
    }
}

void SlowClientGuard::answered(const std::string& address, int port) {
    const std::lock_guard lock(mutex_);
    if (const auto found = connections_.find(keyOf(address, port)); found != connections_.end()) {
        // The idle time that the library allows comes on top of the time for headers: with 5 and
        // 10 seconds, the next headers are due within 15.
        found->second.isWaitingForHeaders = true;
        found->second.deadline =
            std::chrono::steady_clock::now() + limits_.keepAlive + limits_.headerDeadline;
    }
}

void SlowClientGuard::watch(std::stop_token stop) {
    std::mutex sleeping;
    std::condition_variable_any woken;
    while (!stop.stop_requested()) {
        look();
        std::unique_lock lock(sleeping);
        // The predicate is never true, so only the interval's end or a stop request ends the wait.
        // The stop wakes it at once, and the destructor need not wait out an interval.
        woken.wait_for(lock, stop, limits_.lookInterval, [] { return false; });
    }
}

void SlowClientGuard::look() {
    const Time now = std::chrono::steady_clock::now();
    // The sockets are gathered before the lock is taken, so that these system calls do not hold up
    // the server's threads.
    std::vector<std::pair<int, std::string>> open;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", failure)) {
        const int socket = std::atoi(entry.path().filename().c_str());
        if (std::string peer = peerOn(socket, port_); !peer.empty()) {
            open.emplace_back(socket, std::move(peer));
        }
    }

    std::vector<std::pair<int, std::string>> tooSlow;
    {
        const std::lock_guard lock(mutex_);
        // Built afresh from the open sockets, which forgets closed connections. A known one keeps
        // its start and deadline; a new one gets both from `now`.
        std::map<std::string, Connection> seen;
        for (const auto& [socket, peer] : open) {
            const auto known = connections_.find(peer);
            Connection connection = known != connections_.end()
                                        ? known->second
                                        : Connection{socket, peer.substr(0, peer.rfind(':')), now,
                                                     now + limits_.headerDeadline};
            connection.socket = socket;
            seen.emplace(peer, connection);
        }
        connections_ = std::move(seen);

        std::map<std::string, std::vector<std::pair<Time, std::string>>> byAddress;
        for (const auto& [peer, connection] : connections_) {
            byAddress[connection.address].emplace_back(connection.since, peer);
            if (connection.isWaitingForHeaders && connection.deadline < now) {
                tooSlow.emplace_back(connection.socket, peer);
            }
        }
        for (auto& [address, peers] : byAddress) {
            // Sorted by first sighting, so the oldest connections stay. With a limit of 2 and
            // three connections, the newest is shut.
            std::ranges::sort(peers);
            for (std::size_t i = limits_.connectionsPerAddress; i < peers.size(); ++i) {
                tooSlow.emplace_back(connections_[peers[i].second].socket, peers[i].second);
            }
        }
    }
    // A descriptor may have been closed and given to another connection meanwhile.
    for (const auto& [socket, peer] : tooSlow) {
        if (peerOn(socket, port_) == peer) {
            // Shut but not closed: the descriptor still belongs to the HTTP library, and closing
            // it here would free its number for reuse under the library.
            shutdown(socket, SHUT_RDWR);
        }
    }
}

} // namespace server
