#include "server/local_server.h"

#include "server/backend.h"

#include <fmt/core.h>
#include <httplib.h>

#include <thread>

namespace server {
namespace {

constexpr std::size_t MAX_BODY_SIZE = 4 * 1024 * 1024;
constexpr int THREAD_COUNT = 4;
constexpr int PAYLOAD_TOO_LARGE = 413;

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

class HttpServer : public httplib::Server {
public:
    /// The library's own queue of waiting connections is five long, and drops a crowd.
    void lengthenQueue() { ::listen(svr_sock_, SOMAXCONN); }
};

} // namespace

struct LocalServer::Parts {
    explicit Parts(const std::string& dataFolder) : backend(dataFolder) {}

    void answer(const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& reader) {
        std::optional<std::string> body = readBody(request, reader);
        if (!body) {
            response.status = PAYLOAD_TOO_LARGE;
            return;
        }
        response.set_content(
            backend.answer({request.path, request.get_header_value("RequestId"),
                            request.get_header_value("Authorization"), std::move(*body)}),
            "application/octet-stream");
    }

    Backend backend;
    HttpServer http;
    std::string host;
    int port = 0;
    std::jthread listener;
};

LocalServer::LocalServer(const std::string& dataFolder, int port, const std::string& host)
    : parts_(std::make_unique<Parts>(dataFolder)) {
    HttpServer& http = parts_->http;
    http.new_task_queue = [] { return new httplib::ThreadPool(THREAD_COUNT); };
    http.set_socket_options(allowQuickRestart);
    http.set_tcp_nodelay(true);
    http.set_payload_max_length(MAX_BODY_SIZE);
    // An idle connection would hold a thread, and hold up stopping.
    http.set_keep_alive_max_count(1);
    http.Post(".*", httplib::Server::HandlerWithContentReader(
                        std::bind_front(&Parts::answer, parts_.get())));

    parts_->host = host;
    parts_->port = port == ANY_PORT                ? http.bind_to_any_port(host)
                   : http.bind_to_port(host, port) ? port
                                                   : -1;
    if (parts_->port < 0) {
        throw std::runtime_error(fmt::format("Cannot listen on {}, port {}", host, port));
    }
    http.lengthenQueue();
    parts_->listener = std::jthread([&http] { http.listen_after_bind(); });
    // Stopping has no effect on a server that is not yet running.
    while (!http.is_running()) {
        std::this_thread::yield();
    }
}

LocalServer::~LocalServer() {
    parts_->http.stop();
}

int LocalServer::port() const {
    return parts_->port;
}

std::string LocalServer::url() const {
    return fmt::format("http://{}:{}", parts_->host, parts_->port);
}

} // namespace server
