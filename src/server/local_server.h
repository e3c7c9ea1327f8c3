#pragma once

#include <memory>
#include <string>

namespace server {

/// The game's backend, served over HTTP on threads of its own for as long as this lives.
class LocalServer {
public:
    static constexpr int ANY_PORT = 0;
    static constexpr int DEFAULT_PORT = 30004;
    static constexpr const char* LOOPBACK = "127.0.0.1";

    /// Returns once it listens. Throws, with a message for the user, when it cannot start.
    explicit LocalServer(const std::string& dataFolder, int port = ANY_PORT,
                         const std::string& host = LOOPBACK);
    /// Lets the requests under way finish.
    ~LocalServer();

    int port() const;
    /// As in "http://127.0.0.1:30004".
    std::string url() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace server
