#include "server/local_server.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "server/backend.h"
#include "server/call.h"
#include "server/payments/store_desk.h"
#include "server/slow_client_guard.h"
#include "server/social_desk.h"
#include "server/storage/sqlite_database.h"

#include <fmt/core.h>
#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace server {
namespace {

constexpr std::size_t MAX_BODY_SIZE = 4 * 1024 * 1024;
constexpr int BAD_REQUEST = 400;
constexpr int PAYLOAD_TOO_LARGE = 413;
/// A connection that stays open holds a thread, and stopping waits for it: not long.
constexpr int KEEP_ALIVE_SECONDS = 2;
constexpr int REQUESTS_A_CONNECTION = 10'000;
/// Headers are a few hundred bytes: a client that needs longer for them is stalling.
constexpr auto HEADER_DEADLINE = std::chrono::seconds(3);
/// How much play a damaged file of the game's own server can cost at most.
constexpr auto COPY_INTERVAL = std::chrono::minutes(5);

/// Reads the body by hand, so that the cap also holds for a chunked or compressed one.
std::optional<std::string> readBody(const httplib::Request& request,
                                    const httplib::ContentReader& reader) {
    std::string body;
    const auto append = [&](const char* bytes, std::size_t size) {
        return body.append(bytes, size).size() <= MAX_BODY_SIZE;
    };
    if (request.is_multipart_form_data() || !reader(append)) {
        return std::nullopt;
    }
    return body;
}

/// The library's default would let a second server share the port without a word.
void allowQuickRestart(int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    fcntl(socket, F_SETFD, FD_CLOEXEC);
}

bool isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.starts_with("127.");
}

/// Plain HTTP on this computer alone; anywhere else only TLS, since each request carries the
/// player's token.
std::unique_ptr<httplib::Server> makeHttpServer(const LocalServer::Options& options) {
    if (options.certificate.empty() != options.privateKey.empty()) {
        throw std::runtime_error("A certificate takes its private key, and a key its certificate");
    }
    if (options.certificate.empty()) {
        if (!isLoopback(options.host)) {
            throw std::runtime_error(fmt::format(
                "Serving on {} takes a certificate and its key (--certificate and --key): off "
                "this computer, the players' tokens would travel in the clear",
                options.host));
        }
        return std::make_unique<httplib::Server>();
    }
    auto server = std::make_unique<httplib::SSLServer>(options.certificate.c_str(),
                                                       options.privateKey.c_str());
    if (!server->is_valid()) {
        throw std::runtime_error(fmt::format("Cannot serve with the certificate {} and the key {}",
                                             options.certificate, options.privateKey));
    }
    return server;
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

RecoveredFile recoveredIfKept(const LocalServer::Options& options, const std::string& database) {
    return options.keepsCopy && options.database.empty() ? SqliteDatabase::recover(database)
                                                         : RecoveredFile{};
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
          http(makeHttpServer(options)), isSecure(!options.certificate.empty()) {
        if (options.keepsCopy && options.database.empty()) {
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
    std::unique_ptr<httplib::Server> http;
    bool isSecure = false;
    /// The socket that listens, once bound.
    int listening = -1;
    std::string host;
    int port = 0;
    std::unique_ptr<SlowClientGuard> guard;
    std::jthread listener;
    /// Last, so that it stops first.
    std::jthread copier;
};

LocalServer::LocalServer(const std::string& dataFolder, int port, const std::string& host)
    : LocalServer(Options{.dataFolder = dataFolder, .port = port, .host = host}) {}

LocalServer::LocalServer(const Options& options) : parts_(std::make_unique<Parts>(options)) {
    httplib::Server& http = *parts_->http;
    http.new_task_queue = [threads = options.threads] {
        return new httplib::ThreadPool(std::max(threads, 1));
    };
    http.set_socket_options([&listening = parts_->listening](int socket) {
        allowQuickRestart(socket);
        listening = socket;
    });
    http.set_tcp_nodelay(true);
    http.set_payload_max_length(MAX_BODY_SIZE);
    http.set_keep_alive_max_count(REQUESTS_A_CONNECTION);
    http.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    // The lines of the store and of the social network come first, as the game's takes every path.
    http.Post(std::string(StoreDesk::PATH),
              httplib::Server::HandlerWithContentReader(
                  std::bind_front(&Parts::answerAtDesk, parts_.get(), &StoreDesk::charge)));
    http.Post(std::string(SocialDesk::PATH),
              httplib::Server::HandlerWithContentReader(
                  std::bind_front(&Parts::answerAtDesk, parts_.get(), &SocialDesk::createAccount)));
    http.Get(std::string(SocialDesk::PHOTO_PATH),
             [](const httplib::Request&, httplib::Response& response) {
                 response.set_content(SocialDesk::photo(), "image/png");
             });
    http.Post(".*", httplib::Server::HandlerWithContentReader(
                        std::bind_front(&Parts::answer, parts_.get())));

    const std::string& host = options.host;
    parts_->host = host;
    parts_->port = options.port == ANY_PORT                ? http.bind_to_any_port(host)
                   : http.bind_to_port(host, options.port) ? options.port
                                                           : -1;
    if (parts_->port < 0) {
        throw std::runtime_error(fmt::format("Cannot listen on {}, port {}", host, options.port));
    }
    // The library's own queue of waiting connections is five long, and drops a crowd.
    ::listen(parts_->listening, SOMAXCONN);
    parts_->guard = std::make_unique<SlowClientGuard>(
        parts_->port,
        SlowClientGuard::Limits{.headerDeadline = HEADER_DEADLINE,
                                .keepAlive = std::chrono::seconds(KEEP_ALIVE_SECONDS),
                                .connectionsPerAddress = options.connectionsPerAddress,
                                .lookInterval = options.slowClientLooks});
    http.set_pre_routing_handler(
        [guard = parts_->guard.get()](const httplib::Request& request, httplib::Response&) {
            guard->headersArrived(request.remote_addr, request.remote_port);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    http.set_post_routing_handler(
        [guard = parts_->guard.get()](const httplib::Request& request, httplib::Response&) {
            guard->answered(request.remote_addr, request.remote_port);
        });
    parts_->listener = std::jthread([&http] { http.listen_after_bind(); });
    // Stopping has no effect on a server that is not yet running.
    while (!http.is_running()) {
        std::this_thread::yield();
    }
}

LocalServer::~LocalServer() {
    parts_->http->stop();
}

int LocalServer::port() const {
    return parts_->port;
}

std::string LocalServer::url() const {
    return fmt::format("{}://{}:{}", parts_->isSecure ? "https" : "http", parts_->host,
                       parts_->port);
}

std::string LocalServer::database() const {
    return Database::shownLocation(parts_->database);
}

bool LocalServer::giveOnlyPlayerTo(const std::string& deviceId) {
    return parts_->backend.giveOnlyPlayerTo(deviceId);
}

bool LocalServer::knowsDevice(const std::string& deviceId) {
    return parts_->backend.knowsDevice(deviceId);
}

const RecoveredFile& LocalServer::recovered() const {
    return parts_->recovered;
}

} // namespace server
