#include "server/http_front.h"

#include "platform/base/log.h"
#include "server/http_head.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace server {
namespace {

using http_head::equalsIgnoringCase;
using http_head::headEnd;
using http_head::headerValue;
using http_head::parseLength;
using http_head::refusal;

using Steady = std::chrono::steady_clock;
using Time = Steady::time_point;
using std::chrono::milliseconds;

/// A request line and headers take a few hundred bytes.
constexpr std::size_t MAX_HEADERS = 16 * 1024;
constexpr std::size_t READ_CHUNK = 64 * 1024;
/// After its last answer a connection that closes reads on, so that what the client still sends
/// does not reset the connection before it has read the answer.
constexpr auto DRAIN_TIME = std::chrono::seconds(1);
/// Stopping waits this long at most for the answers under way.
constexpr auto STOP_WAIT = std::chrono::seconds(5);
/// After the process has run out of descriptors, accepting waits this long before it tries again.
constexpr auto ACCEPT_PAUSE = milliseconds(100);
constexpr int EVENTS_AT_ONCE = 256;
constexpr std::uint64_t LISTENING_ID = 0;
constexpr std::uint64_t WAKE_ID = 1;
constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";

enum class Phase {
    /// TLS only.
    Handshake,
    Reading,
    /// A worker has the request, and writes what the socket takes of its answer.
    Working,
    Writing,
    /// The last answer is out and the connection closes once the client has stopped sending.
    Draining,
};

struct Connection {
    std::uint64_t id = 0;
    int socket = -1;
    SSL* tls = nullptr;
    HttpFront::Peer peer;
    Phase phase = Phase::Reading;
    /// With no byte of its next request yet, after an answer.
    bool isIdle = false;
    bool isSending = false;
    /// Dropped from the loop's interest, as the peer hung up while a worker had the request.
    bool isDetached = false;
    /// Shut, and forgotten at the end of the loop's round, so that references stay good until then.
    bool isClosed = false;
    std::string in;
    /// Once the headers are whole: where the body starts, and how long it is.
    std::optional<std::size_t> bodyStart;
    std::size_t bodyLength = 0;
    bool hasContinued = false;
    std::string out;
    std::size_t written = 0;
    bool closesAfter = false;
    int requests = 0;
    /// When the phase's count began: the request's first byte, its headers' end, the answer's
    /// start.
    Time since;
    Time deadline;
    std::uint32_t interest = 0;
};

struct Job {
    std::uint64_t id;
    std::string request;
    HttpFront::Peer peer;
    /// The connection's, which its worker writes the answer with.
    SSL* tls;
    bool isLast;
    bool hasContinued;
};

/// A worker that waits for a job, until the loop hands it one.
struct IdleWorker {
    std::condition_variable woken;
    bool isWoken = false;
    /// The job that the loop handed to this worker as it woke it.
    std::optional<Job> handed;
    /// The connection whose request the worker served last.
    std::uint64_t lastConnection = 0;
};

enum class Io { Blocked, Gone };

struct Done {
    std::uint64_t id;
    HttpFront::Answer answer;
    /// What the worker wrote of the answer itself, and when it stopped.
    std::size_t written = 0;
    Io io = Io::Blocked;
    Time at;
};

std::string addressOf(const sockaddr_storage& end, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (end.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(end);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (end.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(end);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    return text;
}

milliseconds timeFor(std::size_t bytes, std::size_t bytesPerSecond) {
    return milliseconds(bytes * 1000 / std::max<std::size_t>(bytesPerSecond, 1));
}

/// Writes what the socket takes of the bytes from `written` on, without waiting.
Io writeOut(int socket, SSL* tls, std::string_view bytes, std::size_t& written) {
    while (written < bytes.size()) {
        const char* left = bytes.data() + written;
        const std::size_t size = bytes.size() - written;
        ssize_t sent = 0;
        if (tls) {
            ERR_clear_error();
            sent = SSL_write(tls, left, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
            if (sent <= 0) {
                const int error = SSL_get_error(tls, static_cast<int>(sent));
                return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? Io::Blocked
                                                                                     : Io::Gone;
            }
        } else {
            sent = ::send(socket, left, size, MSG_NOSIGNAL);
            if (sent < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno == EAGAIN || errno == EWOULDBLOCK ? Io::Blocked : Io::Gone;
            }
        }
        written += static_cast<std::size_t>(sent);
    }
    return Io::Blocked;
}

} // namespace

struct HttpFront::Loop {
    Loop(int listening, SSL_CTX* tls, Limits limits, Serve serve)
        : listening(listening), tls(tls), limits(limits), serve(std::move(serve)),
          epoll(epoll_create1(EPOLL_CLOEXEC)), wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        watch(listening, LISTENING_ID, EPOLLIN);
        watch(wake, WAKE_ID, EPOLLIN);
        for (int i = 0; i < std::max(limits.workers, 1); ++i) {
            workers.emplace_back([this] { work(); });
        }
        thread = std::jthread([this] { run(); });
    }

    ~Loop() {
        isStopping = true;
        wakeUp();
        thread.join();
        {
            const std::lock_guard lock(mutex);
            areWorkersDone = true;
            for (IdleWorker* idle : idleWorkers) {
                idle->woken.notify_one();
            }
        }
        workers.clear();
        for (auto& [id, connection] : connections) {
            if (!connection.isClosed) {
                closeSocket(connection);
            }
        }
        ::close(epoll);
        ::close(wake);
    }

    void watch(int socket, std::uint64_t id, std::uint32_t events) {
        epoll_event event{.events = events, .data = {.u64 = id}};
        epoll_ctl(epoll, EPOLL_CTL_ADD, socket, &event);
    }

    void setInterest(Connection& connection, std::uint32_t events) {
        if (connection.interest != events && !connection.isDetached) {
            epoll_event event{.events = events, .data = {.u64 = connection.id}};
            epoll_ctl(epoll, EPOLL_CTL_MOD, connection.socket, &event);
            connection.interest = events;
        }
    }

    void wakeUp() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
    }

    // The loop's thread.

    void run() {
        std::vector<epoll_event> events(EVENTS_AT_ONCE);
        std::optional<Time> stopBy;
        for (;;) {
            if (isStopping && !stopBy) {
                stopBy = Steady::now() + STOP_WAIT;
                beginStopping();
            }
            if (stopBy && (connections.empty() || Steady::now() > *stopBy)) {
                return;
            }
            const int count = epoll_wait(epoll, events.data(), EVENTS_AT_ONCE, waitMs());
            // Answers that workers wrote whole wake nobody: they are taken whenever the loop is up.
            if (hasAnswers.load(std::memory_order_relaxed)) {
                takeAnswers();
            }
            for (int i = 0; i < count; ++i) {
                const std::uint64_t id = events[i].data.u64;
                if (id == LISTENING_ID) {
                    acceptAll();
                } else if (id == WAKE_ID) {
                    std::uint64_t wakes = 0;
                    [[maybe_unused]] const auto read = ::read(wake, &wakes, sizeof wakes);
                    takeAnswers();
                } else if (const auto found = connections.find(id);
                           found != connections.end() && !found->second.isClosed) {
                    handle(found->second, events[i].events);
                }
            }
            if (Steady::now() >= nextSweep) {
                sweep();
            }
            for (const std::uint64_t id : closed) {
                connections.erase(id);
            }
            closed.clear();
        }
    }

    int waitMs() const {
        if (nextSweep == Time::max()) {
            return isStopping ? 100 : -1;
        }
        const auto left = std::chrono::ceil<milliseconds>(nextSweep - Steady::now()).count();
        return static_cast<int>(std::clamp<std::int64_t>(left, 0, isStopping ? 100 : 60'000));
    }

    void beginStopping() {
        if (listening >= 0) {
            epoll_ctl(epoll, EPOLL_CTL_DEL, listening, nullptr);
            ::close(listening);
            listening = -1;
        }
        {
            const std::lock_guard lock(mutex);
            jobs.clear();
        }
        std::vector<std::uint64_t> idle;
        for (const auto& [id, connection] : connections) {
            if (connection.phase != Phase::Writing &&
                (connection.phase != Phase::Working || !isTaken(id))) {
                idle.push_back(id);
            }
        }
        for (const std::uint64_t id : idle) {
            close(connections.at(id));
        }
    }

    /// Whether a worker has the request, or has answered it and the loop not yet taken the answer.
    bool isTaken(std::uint64_t id) {
        const std::lock_guard lock(mutex);
        return taken.contains(id);
    }

    void acceptAll() {
        for (;;) {
            sockaddr_storage peer{};
            socklen_t size = sizeof peer;
            const int socket = accept4(listening, reinterpret_cast<sockaddr*>(&peer), &size,
                                       SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    Log::warning("[Server] Cannot take more connections for now");
                    epoll_ctl(epoll, EPOLL_CTL_DEL, listening, nullptr);
                    acceptPausedUntil = Steady::now() + ACCEPT_PAUSE;
                    nextSweep = std::min(nextSweep, *acceptPausedUntil);
                }
                return;
            }
            open(socket, peer);
        }
    }

    void open(int socket, const sockaddr_storage& peerAddress) {
        const int yes = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        HttpFront::Peer peer{.socket = socket};
        peer.address = addressOf(peerAddress, peer.port);
        if (++connectionsOf[peer.address] > limits.connectionsPerAddress) {
            forgetAddress(peer.address);
            ::close(socket);
            return;
        }
        sockaddr_storage local{};
        socklen_t size = sizeof local;
        getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size);
        peer.localAddress = addressOf(local, peer.localPort);

        const Time now = Steady::now();
        const std::uint64_t id = nextId++;
        Connection& connection = connections[id];
        connection.id = id;
        connection.socket = socket;
        connection.peer = std::move(peer);
        connection.since = now;
        setDeadline(connection, now + limits.headerDeadline);
        connection.interest = EPOLLIN;
        if (tls) {
            connection.tls = SSL_new(tls);
            SSL_set_fd(connection.tls, socket);
            SSL_set_accept_state(connection.tls);
            SSL_set_mode(connection.tls,
                         SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
            connection.phase = Phase::Handshake;
        }
        watch(socket, id, EPOLLIN);
        setSending(connection, true);
    }

    /// The sweep after the next comes no later than this.
    void setDeadline(Connection& connection, Time deadline) {
        connection.deadline = deadline;
        nextSweep = std::min(nextSweep, deadline);
    }

    void forgetAddress(const std::string& address) {
        if (const auto found = connectionsOf.find(address); --found->second == 0) {
            connectionsOf.erase(found);
        }
    }

    /// Past the cap, the connection that is sending and nearest to its deadline goes.
    void setSending(Connection& connection, bool isSending) {
        if (connection.isSending == isSending) {
            return;
        }
        connection.isSending = isSending;
        sending += isSending ? 1 : -1;
        if (sending <= limits.connectionsSending) {
            return;
        }
        Connection* nearest = nullptr;
        for (auto& [id, other] : connections) {
            if (other.isSending && !other.isClosed &&
                (!nearest || other.deadline < nearest->deadline)) {
                nearest = &other;
            }
        }
        close(*nearest);
    }

    void handle(Connection& connection, std::uint32_t events) {
        while (connection.phase == Phase::Working) {
            if (awaitsAnswer(connection.id)) {
                hold(connection, events);
                return;
            }
            // The worker has just answered: the event is for what follows.
            takeAnswers();
            if (connection.isClosed) {
                return;
            }
        }
        if ((events & EPOLLERR) != 0) {
            close(connection);
            return;
        }
        switch (connection.phase) {
        case Phase::Handshake:
            handshake(connection);
            break;
        case Phase::Reading:
            receive(connection);
            break;
        case Phase::Writing:
            send(connection);
            break;
        case Phase::Draining:
            drain(connection);
            break;
        case Phase::Working:
            break;
        }
    }

    /// Whether the worker still has the connection's request; if so, it wakes the loop with the
    /// answer.
    bool awaitsAnswer(std::uint64_t id) {
        const std::lock_guard lock(mutex);
        if (std::ranges::any_of(done, [&](const Done& answer) { return answer.id == id; })) {
            return false;
        }
        awaited.insert(id);
        return true;
    }

    /// What the client sends while a worker has its request, as its next request pipelined, waits
    /// in the socket until the answer is out. A hang-up drops the connection from the loop's
    /// interest: its answer has nowhere to go, but the worker finishes it.
    void hold(Connection& connection, std::uint32_t events) {
        if ((events & (EPOLLHUP | EPOLLERR)) != 0) {
            epoll_ctl(epoll, EPOLL_CTL_DEL, connection.socket, nullptr);
            connection.isDetached = true;
        } else {
            setInterest(connection, 0);
        }
    }

    void handshake(Connection& connection) {
        ERR_clear_error();
        const int result = SSL_accept(connection.tls);
        if (result == 1) {
            connection.phase = Phase::Reading;
            setInterest(connection, EPOLLIN);
            return;
        }
        switch (SSL_get_error(connection.tls, result)) {
        case SSL_ERROR_WANT_READ:
            setInterest(connection, EPOLLIN);
            break;
        case SSL_ERROR_WANT_WRITE:
            setInterest(connection, EPOLLOUT);
            break;
        default:
            close(connection);
        }
    }

    /// Reads all that has come, up to what a request may hold.
    Io readSome(Connection& connection) {
        char chunk[READ_CHUNK];
        for (;;) {
            ssize_t size = 0;
            if (connection.tls) {
                ERR_clear_error();
                size = SSL_read(connection.tls, chunk, sizeof chunk);
                if (size <= 0) {
                    const int error = SSL_get_error(connection.tls, static_cast<int>(size));
                    return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE
                               ? Io::Blocked
                               : Io::Gone;
                }
            } else {
                size = recv(connection.socket, chunk, sizeof chunk, 0);
                if (size == 0) {
                    return Io::Gone;
                }
                if (size < 0) {
                    if (errno == EINTR) {
                        continue;
                    }
                    return errno == EAGAIN || errno == EWOULDBLOCK ? Io::Blocked : Io::Gone;
                }
            }
            if (connection.phase == Phase::Reading) {
                connection.in.append(chunk, static_cast<std::size_t>(size));
            }
        }
    }

    void receive(Connection& connection) {
        const std::size_t before = connection.in.size();
        const Io io = readSome(connection);
        const Time now = Steady::now();
        if (connection.isIdle && connection.in.size() > before) {
            connection.isIdle = false;
            connection.since = now;
            setDeadline(connection, now + limits.headerDeadline);
            setSending(connection, true);
            if (connection.isClosed) {
                return;
            }
        }
        takeRequest(connection, before, now);
        if (io == Io::Gone && !connection.isClosed && connection.phase == Phase::Reading) {
            close(connection);
        }
    }

    /// Hands the request to a worker once it is whole; until then, moves its deadline on with
    /// what has come of its body.
    void takeRequest(Connection& connection, std::size_t searchedBefore, Time now) {
        if (!connection.bodyStart) {
            const auto end = headEnd(connection.in, searchedBefore);
            if (!end) {
                if (connection.in.size() > MAX_HEADERS) {
                    refuse(connection, 431, "Request Header Fields Too Large");
                }
                return;
            }
            const std::string_view head = std::string_view(connection.in).substr(0, *end);
            const auto lengthText = headerValue(head, "Content-Length");
            const auto length =
                lengthText ? parseLength(*lengthText) : std::optional<std::size_t>(0);
            if (headerValue(head, "Transfer-Encoding")) {
                refuse(connection, 411, "Length Required");
                return;
            }
            if (!length) {
                refuse(connection, 400, "Bad Request");
                return;
            }
            if (*length > limits.maxBody) {
                refuse(connection, 413, "Payload Too Large");
                return;
            }
            connection.bodyStart = *end;
            connection.bodyLength = *length;
            connection.since = now;
            const auto expect = headerValue(head, "Expect");
            if (expect && equalsIgnoringCase(*expect, "100-continue") &&
                connection.in.size() < *end + *length && !sayContinue(connection)) {
                return;
            }
        }
        const std::size_t whole = *connection.bodyStart + connection.bodyLength;
        if (connection.in.size() < whole) {
            connection.deadline =
                connection.since + limits.headerDeadline +
                timeFor(connection.in.size() - *connection.bodyStart, limits.minimumBytesPerSecond);
            return;
        }
        // Most requests come one at a time: what has come is the request, and moves to the job.
        std::string request = connection.in.size() == whole ? std::exchange(connection.in, {})
                                                            : connection.in.substr(0, whole);
        connection.in.erase(0, std::min(whole, connection.in.size()));
        Job job{connection.id,
                std::move(request),
                connection.peer,
                connection.tls,
                isStopping || ++connection.requests >= limits.requestsPerConnection,
                connection.hasContinued};
        connection.bodyStart.reset();
        connection.hasContinued = false;
        // The socket stays in the loop's interest: the worker writes the answer, and the client's
        // next request finds the loop as it is.
        connection.phase = Phase::Working;
        setSending(connection, false);
        // Should the worker's answer never be followed, the loop is up for it when the connection
        // has idled as long as it may.
        nextSweep = std::min(nextSweep, now + limits.keepAlive);
        IdleWorker* woken = nullptr;
        {
            const std::lock_guard lock(mutex);
            // What came after the request is taken once the answer is out, which wakes the loop.
            if (!connection.in.empty()) {
                awaited.insert(connection.id);
            }
            woken = handOver(std::move(job));
        }
        // A worker waits on its own for as long as the loop runs, woken or not.
        if (woken) {
            woken->woken.notify_one();
        }
    }

    /// Tells a client that waits before it sends its body to go on; false when it cannot be told.
    bool sayContinue(Connection& connection) {
        const std::string before = std::exchange(connection.out, std::string(CONTINUE));
        connection.written = 0;
        writeSome(connection);
        const bool isSaid = connection.written == connection.out.size();
        connection.out = before;
        connection.written = 0;
        if (!isSaid) {
            close(connection);
            return false;
        }
        connection.hasContinued = true;
        return true;
    }

    void refuse(Connection& connection, int status, std::string_view reason) {
        setSending(connection, false);
        startWriting(connection, {refusal(status, reason), true});
    }

    void takeAnswers() {
        std::deque<Done> answers;
        {
            const std::lock_guard lock(mutex);
            hasAnswers.store(false, std::memory_order_relaxed);
            answers.swap(done);
            for (const Done& answer : answers) {
                taken.erase(answer.id);
            }
        }
        for (Done& answer : answers) {
            if (const auto found = connections.find(answer.id);
                found != connections.end() && !found->second.isClosed) {
                Connection& connection = found->second;
                if (connection.isDetached || answer.io == Io::Gone) {
                    close(connection);
                } else if (answer.written == answer.answer.bytes.size()) {
                    noteClosing(connection, answer.answer);
                    answered(connection, answer.at);
                } else {
                    startWriting(connection, std::move(answer.answer), answer.written);
                }
            }
        }
    }

    void noteClosing(Connection& connection, const HttpFront::Answer& answer) {
        connection.closesAfter = connection.closesAfter || answer.closesConnection ||
                                 connection.requests >= limits.requestsPerConnection;
    }

    void startWriting(Connection& connection, HttpFront::Answer answer, std::size_t written = 0) {
        noteClosing(connection, answer);
        connection.out = std::move(answer.bytes);
        connection.written = written;
        connection.phase = Phase::Writing;
        connection.since = Steady::now();
        setDeadline(connection, connection.since + limits.headerDeadline);
        send(connection);
    }

    Io writeSome(Connection& connection) {
        return writeOut(connection.socket, connection.tls, connection.out, connection.written);
    }

    void send(Connection& connection) {
        if (writeSome(connection) == Io::Gone) {
            close(connection);
            return;
        }
        if (connection.written < connection.out.size()) {
            setDeadline(connection, connection.since + limits.headerDeadline +
                                        timeFor(connection.written, limits.minimumBytesPerSecond));
            setInterest(connection, EPOLLOUT);
            return;
        }
        answered(connection, Steady::now());
    }

    /// Once the answer is out, at `now`: the connection's next request, or its end.
    void answered(Connection& connection, Time now) {
        connection.out.clear();
        connection.written = 0;
        if (connection.closesAfter || isStopping) {
            startDraining(connection, now);
            return;
        }
        connection.phase = Phase::Reading;
        connection.since = now;
        setInterest(connection, EPOLLIN);
        if (connection.in.empty()) {
            connection.isIdle = true;
            setDeadline(connection, now + limits.keepAlive);
            return;
        }
        // The client sent its next request without waiting for this answer.
        setDeadline(connection, now + limits.headerDeadline);
        setSending(connection, true);
        if (!connection.isClosed) {
            takeRequest(connection, 0, now);
        }
    }

    void startDraining(Connection& connection, Time now) {
        if (connection.tls) {
            ERR_clear_error();
            SSL_shutdown(connection.tls);
        }
        ::shutdown(connection.socket, SHUT_WR);
        connection.phase = Phase::Draining;
        connection.in.clear();
        setDeadline(connection, now + DRAIN_TIME);
        setInterest(connection, EPOLLIN);
    }

    void drain(Connection& connection) {
        if (readSome(connection) == Io::Gone) {
            close(connection);
        }
    }

    /// Shuts the connections whose time is up, and notes when the next one's will be.
    void sweep() {
        const Time now = Steady::now();
        if (acceptPausedUntil && now >= *acceptPausedUntil && listening >= 0) {
            acceptPausedUntil.reset();
            watch(listening, LISTENING_ID, EPOLLIN);
        }
        nextSweep = acceptPausedUntil.value_or(Time::max());
        std::vector<std::uint64_t> late;
        for (const auto& [id, connection] : connections) {
            if (connection.isClosed) {
                continue;
            }
            if (connection.phase == Phase::Working) {
                // Its answer may come without a word: see `takeRequest`.
                nextSweep = std::min(nextSweep, now + limits.keepAlive);
                continue;
            }
            if (connection.deadline <= now) {
                late.push_back(id);
            } else {
                nextSweep = std::min(nextSweep, connection.deadline);
            }
        }
        for (const std::uint64_t id : late) {
            close(connections.at(id));
        }
    }

    void closeSocket(Connection& connection) {
        if (connection.tls) {
            SSL_free(connection.tls);
            connection.tls = nullptr;
        }
        ::close(connection.socket);
    }

    void close(Connection& connection) {
        if (connection.isClosed) {
            return;
        }
        if (!connection.isDetached) {
            epoll_ctl(epoll, EPOLL_CTL_DEL, connection.socket, nullptr);
        }
        if (connection.isSending) {
            connection.isSending = false;
            --sending;
        }
        forgetAddress(connection.peer.address);
        closeSocket(connection);
        connection.isClosed = true;
        closed.push_back(connection.id);
    }

    // The workers' threads.

    /// Hands the job to an idle worker, which it wakes, or else queues it for the first worker
    /// that finishes. The job goes to the worker that served its connection last, if that waits:
    /// the player's record, read and written by that thread, lies in its allocator's memory and
    /// often in its core's cache, where another thread's frees of it would reach across to that
    /// memory. Otherwise to the worker that went idle last: its stack, its caches and its
    /// allocator's memory are warm, and a light load keeps to a few threads however many wait.
    /// Handed over rather than queued, so that a worker that finishes meanwhile cannot take the
    /// job from the one woken for it, which would then wake for nothing. With the mutex; gives
    /// the worker to wake once it is let go, if any, as the worker takes the mutex at once.
    IdleWorker* handOver(Job job) {
        if (idleWorkers.empty()) {
            jobs.push_back(std::move(job));
            return nullptr;
        }
        auto chosen =
            std::find_if(idleWorkers.rbegin(), idleWorkers.rend(),
                         [&](const IdleWorker* idle) { return idle->lastConnection == job.id; });
        if (chosen == idleWorkers.rend()) {
            chosen = idleWorkers.rbegin();
        }
        IdleWorker& worker = **chosen;
        idleWorkers.erase(std::next(chosen).base());
        taken.insert(job.id);
        worker.handed = std::move(job);
        worker.isWoken = true;
        return &worker;
    }

    void work() {
        IdleWorker self;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                if (jobs.empty() && !areWorkersDone) {
                    self.isWoken = false;
                    idleWorkers.push_back(&self);
                    self.woken.wait(lock, [&] { return areWorkersDone || self.isWoken; });
                    if (!self.isWoken) {
                        std::erase(idleWorkers, &self);
                    }
                }
                if (self.handed) {
                    job = *std::exchange(self.handed, std::nullopt);
                } else if (areWorkersDone) {
                    return;
                } else {
                    job = std::move(jobs.front());
                    jobs.pop_front();
                    taken.insert(job.id);
                }
                self.lastConnection = job.id;
            }
            HttpFront::Answer answer;
            try {
                answer = serve(job.request, job.peer, job.isLast, job.hasContinued);
            } catch (const std::exception& failure) {
                Log::exception(failure, "[Server] A request could not be served: ");
                answer = {refusal(500, "Internal Server Error"), true};
            }
            // The socket is this worker's until the loop takes the answer: the loop reads nothing
            // from it meanwhile, and shuts it only after.
            std::size_t written = 0;
            const Io io = writeOut(job.peer.socket, job.tls, answer.bytes, written);
            bool wakesLoop = false;
            {
                const std::lock_guard lock(mutex);
                // The loop need not hear of an answer that went out whole on a connection that
                // stays open, until the client's next request wakes it.
                wakesLoop = awaited.erase(job.id) > 0 || io == Io::Gone ||
                            written < answer.bytes.size() || answer.closesConnection ||
                            job.isLast || isStopping;
                done.push_back({job.id, std::move(answer), written, io, Steady::now()});
                hasAnswers.store(true, std::memory_order_relaxed);
            }
            if (wakesLoop) {
                wakeUp();
            }
        }
    }

    int listening;
    SSL_CTX* tls;
    const Limits limits;
    const Serve serve;
    const int epoll;
    const int wake;
    std::atomic<bool> isStopping = false;

    // The loop's own.
    std::unordered_map<std::uint64_t, Connection> connections;
    std::unordered_map<std::string, int> connectionsOf;
    int sending = 0;
    std::uint64_t nextId = WAKE_ID + 1;
    Time nextSweep = Time::max();
    std::optional<Time> acceptPausedUntil;
    std::vector<std::uint64_t> closed;

    // Shared with the workers.
    std::mutex mutex;
    std::vector<IdleWorker*> idleWorkers;
    std::deque<Job> jobs;
    std::unordered_set<std::uint64_t> taken;
    std::deque<Done> done;
    /// Connections whose answers the loop waits to hear of.
    std::unordered_set<std::uint64_t> awaited;
    /// Whether `done` holds anything; read without the mutex.
    std::atomic<bool> hasAnswers = false;
    bool areWorkersDone = false;

    std::vector<std::jthread> workers;
    std::jthread thread;
};

HttpFront::HttpFront(int listening, ssl_ctx_st* tls, Limits limits, Serve serve)
    : loop_(std::make_unique<Loop>(listening, tls, limits, std::move(serve))) {}

HttpFront::~HttpFront() = default;

} // namespace server
