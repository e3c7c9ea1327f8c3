#pragma once

#include "platform/device/http.h"

#include <stdexcept>

/// An exchange that ended without a usable answer.
struct HttpError : std::runtime_error {
    explicit HttpError(const HttpResponse& response)
        : std::runtime_error(response.error), kind(response.result) {}

    HttpResponse::Result kind;
};

/// Plain HTTP exchanges; nothing here knows the backend's format.
namespace NetworkRequest {

using Headers = std::vector<std::pair<std::string, std::string>>;

/// Posts the text as it is. Fails with an `HttpError`, or by its cancellation.
Task<HttpResponse> postRequestAsync(std::string url, std::string postData, Headers headers,
                                    CancellationToken cancellation);
/// Posts with a timeout, rounded up to whole seconds, and gives the response whatever it is.
Task<HttpResponse> postRequest(std::string url, std::string postData, Headers headers,
                               float timeoutSeconds);

} // namespace NetworkRequest
