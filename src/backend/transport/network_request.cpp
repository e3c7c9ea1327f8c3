/*
 * Sends text by HTTP POST in two ways: one is stopped by a token and throws unless the exchange
 * succeeded, the other has its own timeout and leaves judging the result to the caller.
 */
#include "backend/transport/network_request.h"

#include "platform/base/arithmetic.h"

namespace NetworkRequest {
namespace {

HttpRequest makePost(std::string url, std::string postData, Headers headers) {
    headers.emplace(headers.begin(), "Content-Type", "text/json");
    return {std::move(url), std::move(postData), std::move(headers)};
}

} // namespace

Task<HttpResponse> postRequestAsync(std::string url, std::string postData, Headers headers,
                                    CancellationToken cancellation) {
    HttpResponse response = co_await Http::send(
        makePost(std::move(url), std::move(postData), std::move(headers)), cancellation);
    // Callers get past the `co_await` only with a successful response.
    if (response.result != HttpResponse::Result::Success) {
        throw HttpError(response);
    }
    co_return response;
}

Task<HttpResponse> postRequest(std::string url, std::string postData, Headers headers,
                               float timeoutSeconds) {
    HttpRequest request = makePost(std::move(url), std::move(postData), std::move(headers));
    // Rounding up keeps a fraction from shortening the wait: 2.5 becomes 3, and 0.4 becomes 1
    // rather than 0.
    request.timeoutSeconds = Math::ceilToInt(timeoutSeconds);
    return Http::send(std::move(request));
}

} // namespace NetworkRequest
