#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

using ssl_ctx_st = struct ssl_ctx_st;

namespace server {

/// The server's side of its connections. One thread waits on every socket at once and reads each
/// request whole, TLS and all, before a worker takes it; so a client that sends slowly holds a
/// socket and a buffer, never a thread. The worker writes the answer, and leaves to that thread
/// only what the socket does not take at once. A request must keep arriving: its headers within a
/// deadline, its body and the reading of its answer at a minimum rate. One address may hold a
/// number of connections, and only so many may be still sending at once: past that, the one
/// nearest to its deadline is shut.
class HttpFront {
public:
    struct Limits {
        /// The requests that are served at once, each on a thread of its own.
        int workers = 8;
        int connectionsPerAddress = 64;
        /// Connections that have begun a request and not yet sent it whole.
        int connectionsSending = 1024;
        std::size_t maxBody = 4 * 1024 * 1024;
        /// For the headers from the first byte, or for the TLS handshake and the headers from the
        /// connection's start; and as a grace before the body's and the answer's rate counts.
        std::chrono::milliseconds headerDeadline = std::chrono::seconds(3);
        /// How long an idle connection stays open for its next request.
        std::chrono::milliseconds keepAlive = std::chrono::seconds(2);
        /// What a body and an answer must average past the grace.
        std::size_t minimumBytesPerSecond = 4096;
        int requestsPerConnection = 10'000;
    };

    struct Peer {
        std::string address;
        int port = 0;
        std::string localAddress;
        int localPort = 0;
        int socket = -1;
    };

    struct Answer {
        std::string bytes;
        bool closesConnection = false;
    };

    /// Turns a whole request, headers and body, into the bytes of its answer; on a worker. `isLast`
    /// when the connection will be closed after it. `hasContinued` when the front has already told
    /// the client to go on with its body.
    using Serve = std::function<Answer(std::string_view request, const Peer& peer, bool isLast,
                                       bool hasContinued)>;

    /// Takes the socket, which listens; `tls`, if given, is kept alive by the caller.
    HttpFront(int listening, ssl_ctx_st* tls, Limits limits, Serve serve);
    /// Lets the requests that workers have taken finish and their answers go out, for a moment.
    ~HttpFront();

private:
    struct Loop;
    std::unique_ptr<Loop> loop_;
};

} // namespace server
