#pragma once

#include "platform/base/cancellation.h"
#include "platform/base/task.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct HttpRequest {
    /// http or https.
    std::string url;
    /// A POST when there is a body, a GET otherwise.
    std::optional<std::string> body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// 0 is no limit.
    int timeoutSeconds = 0;
    /// A line of another service's own, such as a store's to its home, which the game's network
    /// switch does not cut.
    bool isOwnLine = false;
};

struct HttpResponse {
    enum class Result {
        Success,
        /// No answer.
        ConnectionError,
        /// A status outside 2xx.
        ProtocolError,
        /// The body could not be taken in.
        DataProcessingError,
    };

    Result result = Result::ConnectionError;
    int status = 0;
    std::string error;
    std::string body;
};

/// The HTTP client. Requests run beside the main loop, count as its outstanding work, and complete
/// on it.
namespace Http {

/// Every outcome is a response, except that a cancellation aborts the transfer and throws.
Task<HttpResponse> send(HttpRequest request, CancellationToken cancellation = {});

/// How the network behaves, for tests and the driver.
enum class Connectivity {
    Online,
    Offline,
    /// Requests arrive, but their answers do not.
    LoseReplies,
    /// The next request arrives but its answer does not; after it the network is online.
    LoseOneReply,
};
Connectivity connectivity();
void setConnectivity(Connectivity connectivity);
/// Has each request wait for the one before, so that a server sees the same order in every run.
void setOneAtATime(bool oneAtATime);

/// Aborts every transfer, so that the game can end at once.
void abortAll();

/// A PEM file of the certificates that an HTTPS server is checked against in place of the
/// system's, for a server whose certificate is of its owner's own making. Before the first send.
void setTrustedCertificates(std::string pemFile);

} // namespace Http
