#include "server/local_server.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/network_address.h"
#include "server/backend.h"
#include "server/call.h"
#include "server/http_front.h"
#include "server/http_head.h"
#include "server/payments/store_desk.h"
#include "server/social_desk.h"
#include "server/storage/sqlite_database.h"

#include <fmt/core.h>
#include <httplib.h>
#include <netdb.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace server {
namespace {

constexpr std::size_t MAX_BODY_SIZE = 4 * 1024 * 1024;
constexpr int BAD_REQUEST = 400;
constexpr int UNAUTHORIZED = 401;
constexpr int NOT_FOUND = 404;
constexpr int PAYLOAD_TOO_LARGE = 413;
/// A connection that stays open costs a descriptor and a buffer, and stopping waits for it: not
/// long.
constexpr int KEEP_ALIVE_SECONDS = 2;
constexpr int REQUESTS_A_CONNECTION = 10'000;
/// Headers are a few hundred bytes: a client that needs longer for them is stalling.
constexpr auto HEADER_DEADLINE = std::chrono::seconds(3);
/// What a body must average after the headers' deadline, as it does on the poorest mobile line.
constexpr std::size_t MINIMUM_BYTES_PER_SECOND = 4096;
/// How much play a damaged file of the game's own server can cost at most.
constexpr auto COPY_INTERVAL = std::chrono::minutes(5);

/// Reads the body by hand, so that the cap also holds for a compressed one.
std::optional<std::string> readBody(const httplib::Request& request,
                                    const httplib::ContentReader& reader) {
    std::string body;
    // The whole body is read before the request is served: its length is known.
    body.reserve(std::min<std::size_t>(request.get_header_value<std::uint64_t>("Content-Length"),
                                       MAX_BODY_SIZE + 1));
    const auto append = [&](const char* bytes, std::size_t size) {
        return body.append(bytes, size).size() <= MAX_BODY_SIZE;
    };
    if (request.is_multipart_form_data() || !reader(append)) {
        return std::nullopt;
    }
    return body;
}

using TlsContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

/// Plain HTTP on this computer alone; anywhere else only TLS, since each request carries the
/// player's token.
TlsContext makeTls(const LocalServer::Options& options) {
    if (options.certificate.empty() != options.privateKey.empty()) {
        throw std::runtime_error("A certificate takes its private key, and a key its certificate");
    }
    if (options.certificate.empty()) {
        if (!NetworkAddress::isLoopback(options.host)) {
            throw std::runtime_error(fmt::format(
                "Serving on {} takes a certificate and its key (--certificate and --key): off "
                "this computer, the players' tokens would travel in the clear",
                options.host));
        }
        return {nullptr, &SSL_CTX_free};
    }
    TlsContext context(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
    if (!context || !SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) ||
        SSL_CTX_use_certificate_chain_file(context.get(), options.certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context.get(), options.privateKey.c_str(), SSL_FILETYPE_PEM) !=
            1 ||
        SSL_CTX_check_private_key(context.get()) != 1) {
        throw std::runtime_error(fmt::format("Cannot serve with the certificate {} and the key {}",
                                             options.certificate, options.privateKey));
    }
    return context;
}

/// A socket that listens on the host's address and the port (any free one for `ANY_PORT`), with
/// the port that it took; or -1.
std::pair<int, int> listenOn(const std::string& host, int port) {
    addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return {-1, -1};
    }
    int listening = -1;
    for (const addrinfo* address = found; address && listening < 0; address = address->ai_next) {
        listening = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                           address->ai_protocol);
        // Without it, a restart would wait for the last connections' ends to time out.
        const int yes = 1;
        setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (listening >= 0 && (bind(listening, address->ai_addr, address->ai_addrlen) != 0 ||
                               ::listen(listening, SOMAXCONN) != 0)) {
            ::close(listening);
            listening = -1;
        }
    }
    freeaddrinfo(found);
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    if (listening < 0 || getsockname(listening, reinterpret_cast<sockaddr*>(&bound), &size) != 0) {
        return {-1, -1};
    }
    const int taken = bound.ss_family == AF_INET6
                          ? ntohs(reinterpret_cast<const sockaddr_in6&>(bound).sin6_port)
                          : ntohs(reinterpret_cast<const sockaddr_in&>(bound).sin_port);
    return {listening, taken};
}

/// A request that has come whole, as the HTTP library reads it, and its answer as it writes it.
class WholeRequest final : public httplib::Stream {
public:
    WholeRequest(std::string_view request, const HttpFront::Peer& peer, bool hasContinued)
        : request_(request), peer_(peer), hasContinued_(hasContinued) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }

    ssize_t read(char* bytes, std::size_t size) override {
        const std::size_t count = std::min(size, request_.size() - read_);
        std::copy_n(request_.data() + read_, count, bytes);
        read_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, std::size_t size) override {
        // The front has told the client to go on already.
        if (hasContinued_ && std::string_view(bytes, size).starts_with("HTTP/1.1 100 ")) {
            hasContinued_ = false;
            return static_cast<ssize_t>(size);
        }
        answer_.append(bytes, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = peer_.address;
        port = peer_.port;
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = peer_.localAddress;
        port = peer_.localPort;
    }

    /// The library would look at a real descriptor with `select`, which takes none above 1023.
    socket_t socket() const override { return -1; }

    std::string takeAnswer() { return std::move(answer_); }

private:
    std::string_view request_;
    std::size_t read_ = 0;
    const HttpFront::Peer& peer_;
    bool hasContinued_;
    std::string answer_;
};

/// The HTTP library's parsing and routing, for requests that the front has read whole.
class Router final : public httplib::Server {
public:
    HttpFront::Answer serve(std::string_view request, const HttpFront::Peer& peer, bool isLast,
                            bool hasContinued) {
        WholeRequest stream(request, peer, hasContinued);
        bool isClosed = false;
        const bool isServed = process_request(stream, isLast, isClosed, nullptr);
        return {stream.takeAnswer(), isLast || isClosed || !isServed};
    }
};

/// The answer that the router gives a game's request that it serves, as the HTTP library writes
/// it: the status, the length, the type and how long the connection is kept.
std::string plainAnswer(std::string_view content) {
    constexpr std::string_view HEAD = "HTTP/1.1 200 OK\r\nContent-Length: {}\r\nContent-Type: "
                                      "application/octet-stream\r\nKeep-Alive: timeout={}, "
                                      "max={}\r\n\r\n";
    std::string answer =
        fmt::format(fmt::runtime(HEAD), content.size(), KEEP_ALIVE_SECONDS, REQUESTS_A_CONNECTION);
    answer += content;
    return answer;
}

std::string databaseOf(const LocalServer::Options& options) {
    if (!options.database.empty()) {
        return options.database;
    }
    if (!Files::makeFolder(options.dataFolder)) {
        throw std::runtime_error("Cannot create the server's data folder " + options.dataFolder);
    }
    return options.dataFolder + "/server.sqlite";
}

/// A request's session holds a connection from its first read until its commit begins, and a
/// thread serves one request at a time. SQLite's connections are a file's descriptors, which share
/// its pages through the mapping: it has one for each thread, so that no request waits for one.
/// PostgreSQL's are processes of the database's, which bounds their number across all servers.
int databaseConnectionsOf(const LocalServer::Options& options) {
    return options.database.empty() ? std::max(options.threads, options.databaseConnections)
                                    : options.databaseConnections;
}

/// Left beside the file once it holds the players, so that the file found gone or empty is told
/// from a first start. Its name is not the file's with more after it, which a removal of the file
/// and its side files would take along.
std::string heldMarkOf(const std::string& database) {
    return database.substr(0, database.rfind('.')) + ".held";
}

/// Makes the file fit to open, from its copy if need be; and for a server that refuses to lose
/// its players, stops the start when neither the file nor its copy holds them.
RecoveredFile recoveredIfKept(const LocalServer::Options& options, const std::string& database) {
    if (!options.keepsCopy || !options.database.empty()) {
        return {};
    }
    RecoveredFile recovered = SqliteDatabase::recover(database);
    if (!options.refusesLostPlayers) {
        return recovered;
    }
    constexpr std::string_view ANEW = "Start with --new-database to begin anew with no players";
    if (recovered.outcome == RecoveredFile::Outcome::StartedAnew) {
        throw std::runtime_error(
            fmt::format("{} is damaged, and there is no sound copy of it; it is kept as {}. {}",
                        database, recovered.setAside, ANEW));
    }
    if (recovered.outcome == RecoveredFile::Outcome::Intact && recovered.wasMissing &&
        Files::exists(heldMarkOf(database))) {
        throw std::runtime_error(fmt::format(
            "{} is {}, though this folder has held the players, and there is no sound copy of "
            "it. {}",
            database, Files::exists(database) ? "empty" : "gone", ANEW));
    }
    return recovered;
}

/// Copies the file now, every few minutes, and once more as the server stops.
void keepCopies(const std::string& database, std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    for (;;) {
        try {
            SqliteDatabase::keepCopy(database);
        } catch (const std::exception& error) {
            Log::error("[Server] Cannot copy {}: {}", database, error.what());
        }
        if (stop.stop_requested()) {
            return;
        }
        stopped.wait_for(lock, stop, COPY_INTERVAL, [] { return false; });
    }
}

} // namespace

struct LocalServer::Parts {
    explicit Parts(const Options& options)
        : database(databaseOf(options)), recovered(recoveredIfKept(options, database)),
          backend(database, databaseConnectionsOf(options), options.acceptsCheats),
          tls(makeTls(options)) {
        if (options.keepsCopy && options.database.empty()) {
            if (!Files::exists(heldMarkOf(database)) &&
                !Files::write(heldMarkOf(database),
                              "This folder holds the players of " + database + "\n")) {
                Log::warning("[Server] Cannot note that {} holds the players", database);
            }
            copier = std::jthread(
                [path = database](std::stop_token stop) { keepCopies(path, std::move(stop)); });
        }
    }

    void answer(const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& reader) {
        std::optional<std::string> body = readBody(request, reader);
        if (!body) {
            response.status = PAYLOAD_TOO_LARGE;
            return;
        }
        response.set_content(
            backend.answer({request.path, request.get_header_value("RequestId"),
                            request.get_header_value("Authorization"), std::move(*body),
                            request.get_header_value("DeviceTime")}),
            "application/octet-stream");
    }

    /// Answers a game's request in the plain form that the game sends itself, and leaves any other
    /// to the router: the HTTP library read the head a byte at a time into a table, matched the
    /// path against each route's pattern and copied the body out in pieces, a twentieth of the
    /// work of an update. The answer is the router's, byte for byte.
    HttpFront::Answer serve(std::string_view request, const HttpFront::Peer& peer, bool isLast,
                            bool hasContinued) {
        const std::optional<http_head::PlainPost> post =
            isLast || hasContinued ? std::nullopt : http_head::plainPost(request, MAX_BODY_SIZE);
        if (!post || post->path == StoreDesk::PATH || post->path == SocialDesk::PATH) {
            return router.serve(request, peer, isLast, hasContinued);
        }
        const auto header = [&](std::string_view name) {
            return std::string(http_head::headerValue(post->head, name).value_or(""));
        };
        return {plainAnswer(backend.answer({std::string(post->path), header("RequestId"),
                                            header("Authorization"), std::string(post->body),
                                            header("DeviceTime")})),
                false};
    }

    /// The store's home charges nothing, so it serves only the players of this server, and none
    /// where the server takes a real store's receipts.
    void answerAtStore(const httplib::Request& request, httplib::Response& response,
                       const httplib::ContentReader& reader) {
        if (!backend.settings().playsTestStore()) {
            response.status = NOT_FOUND;
            return;
        }
        if (!backend.isAuthenticated(request.get_header_value("Authorization"))) {
            response.status = UNAUTHORIZED;
            response.set_content("Not authenticated", "text/plain");
            return;
        }
        answerAtDesk(&StoreDesk::charge, request, response, reader);
    }

    /// Answers at the home desk of an outside service that the server plays, which takes JSON and
    /// answers JSON.
    void answerAtDesk(std::string (*desk)(const Settings&, std::string_view),
                      const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader& reader) {
        const std::optional<std::string> body = readBody(request, reader);
        if (!body) {
            response.status = PAYLOAD_TOO_LARGE;
            return;
        }
        try {
            response.set_content(desk(backend.settings(), *body), "application/json");
        } catch (const Refusal& refusal) {
            response.status = BAD_REQUEST;
            response.set_content(refusal.what(), "text/plain");
        }
    }

    std::string database;
    RecoveredFile recovered;
    Backend backend;
    TlsContext tls;
    Router router;
    std::string host;
    int port = 0;
    /// Stops before the rest, which its workers use.
    std::unique_ptr<HttpFront> front;
    /// Last, so that it stops first.
    std::jthread copier;
};

LocalServer::LocalServer(const std::string& dataFolder, int port, const std::string& host)
    : LocalServer(Options{.dataFolder = dataFolder, .port = port, .host = host}) {}

LocalServer::LocalServer(const Options& options) : parts_(std::make_unique<Parts>(options)) {
    Router& router = parts_->router;
    router.set_payload_max_length(MAX_BODY_SIZE);
    router.set_keep_alive_max_count(REQUESTS_A_CONNECTION);
    router.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    // The lines of the store and of the social network come first, as the game's takes every path.
    router.Post(std::string(StoreDesk::PATH),
                httplib::Server::HandlerWithContentReader(
                    std::bind_front(&Parts::answerAtStore, parts_.get())));
    router.Post(std::string(SocialDesk::PATH),
                httplib::Server::HandlerWithContentReader(std::bind_front(
                    &Parts::answerAtDesk, parts_.get(), &SocialDesk::createAccount)));
    router.Get(std::string(SocialDesk::PHOTO_PATH),
               [](const httplib::Request&, httplib::Response& response) {
                   response.set_content(SocialDesk::photo(), "image/png");
               });
    router.Post(".*", httplib::Server::HandlerWithContentReader(
                          std::bind_front(&Parts::answer, parts_.get())));

    parts_->host = options.host;
    const auto [listening, port] = listenOn(options.host, options.port);
    if (listening < 0) {
        throw std::runtime_error(
            fmt::format("Cannot listen on {}, port {}", options.host, options.port));
    }
    parts_->port = port;
    parts_->front = std::make_unique<HttpFront>(
        listening, parts_->tls.get(),
        HttpFront::Limits{.workers = options.threads,
                          .connectionsPerAddress = options.connectionsPerAddress,
                          .connectionsSending = options.connectionsSending,
                          .maxBody = MAX_BODY_SIZE,
                          .headerDeadline = HEADER_DEADLINE,
                          .keepAlive = std::chrono::seconds(KEEP_ALIVE_SECONDS),
                          .minimumBytesPerSecond = MINIMUM_BYTES_PER_SECOND,
                          .requestsPerConnection = REQUESTS_A_CONNECTION},
        std::bind_front(&Parts::serve, parts_.get()));
}

LocalServer::~LocalServer() {
    parts_->front.reset();
}

int LocalServer::port() const {
    return parts_->port;
}

std::string LocalServer::url() const {
    return fmt::format("{}://{}:{}", parts_->tls ? "https" : "http", parts_->host, parts_->port);
}

std::string LocalServer::database() const {
    return Database::shownLocation(parts_->database);
}

bool LocalServer::giveOnlyPlayerTo(const std::string& deviceId) {
    return parts_->backend.giveOnlyPlayerTo(deviceId);
}

std::int64_t LocalServer::playerCount() const {
    const auto count = Database::open(parts_->database)->queryOne("SELECT COUNT(*) FROM players");
    return count ? std::stoll(*count) : 0;
}

bool LocalServer::knowsDevice(const std::string& deviceId) {
    return parts_->backend.knowsDevice(deviceId);
}

const RecoveredFile& LocalServer::recovered() const {
    return parts_->recovered;
}

} // namespace server
