/*
 * Carries one backend call from JSON to an encrypted POST and back, and turns each way it can fail
 * into a status. `sendRequest` races the exchange against a timer, while `sendRequestUnchecked`
 * does the work and lets its exceptions rise to it. The request's random id goes out as a header
 * and is also part of the key, so the same id must encode the body and decode the reply.
 */
#include "backend/transport/backend_client.h"

#include "backend/transport/network_request.h"
#include "core/codec/crypto.h"
#include "core/codec/gzip_compression.h"
#include "core/json/json_masking.h"
#include "platform/base/background.h"
#include "platform/base/build_kind.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"

namespace {

/// "user" holds the device id, and "transactionId" a payment's id or the store's signed receipt;
/// the record lists the confirmed payments' ids, and a board that a payment filled takes the
/// payment's id for its revision.
constexpr std::string_view SECRET_KEYS[] = {"accessToken", "token",         "user",
                                            "receipt",     "transactionId", "confirmedTransactions",
                                            "revisionId"};

std::string displaySize(std::size_t length) {
    // Whole kilobytes, rounded down: 1023 gives "1023b", while 1024 and 2047 both give "1kb".
    return length > 1023 ? fmt::format("{}kb", length / 1024) : fmt::format("{}b", length);
}

void logBody(std::string_view url, std::string_view direction, std::string_view text,
             std::string_view encoded) {
    // The sizes are the plain text's first, then that of the encoded form on the wire.
    Log::info("[BackendClient] {} {} ({}/{})", url, direction, displaySize(text.size()),
              displaySize(encoded.size()));
    if (IS_DEV_BUILD) {
        const JSONType body = JSONType::parse(text);
        // Must run before the body is printed, or tokens and receipts would land in the log.
        maskSecrets(body, SECRET_KEYS);
        Log::debug("{}", body.ToString());
    }
}

Task<void> cancelAfter(int seconds, CancellationSource source) {
    // The 64-bit factor keeps the product from overflowing an `int`, which it would from 2,147,484
    // seconds on. The wait listens to the very source it is to cancel, so an abort ends it too.
    co_await delayMs(seconds * std::int64_t{1000}, source.token());
    source.cancel();
}

} // namespace

Task<BackendResponse> BackendClient::sendRequest(std::string endpoint, int timeoutSeconds,
                                                 JSONObject data, CancellationToken abort) {
    const std::int64_t start = Clock::nowMs();
    const CancellationSource timeout;
    cancelAfter(timeoutSeconds, timeout);
    const Task<BackendResponse> exchange = sendRequestUnchecked(endpoint, data, timeout.token());
    // The abort goes through the timeout's source, so one token stops the exchange for either
    // reason. The source is captured by value, as the callback may not rely on this coroutine's
    // locals.
    abort.onCancelled(exchange.state().get(), [timeout] { timeout.cancel(); });

    BackendResponse response;
    try {
        response = co_await exchange;
    } catch (const TaskCancelled&) {
        // The timer and `abort` both end up here and cannot be told apart by the caller.
        response = BackendResponse::failure(RequestResultStatus::ConnectionTimeout);
    } catch (const HttpError& error) {
        // `HttpError` is a `std::exception` too, so this handler has to stand before the general
        // one to keep its finer statuses.
        response = error.kind == HttpResponse::Result::DataProcessingError
                       ? BackendResponse::failure(RequestResultStatus::WrongResponse)
                       : BackendResponse::failure(RequestResultStatus::NetworkFailed, error.what());
    } catch (const std::exception& error) {
        Log::exception(error);
        response = BackendResponse::failure(RequestResultStatus::Exception, error.what());
    }

    const std::int64_t elapsed = Clock::nowMs() - start;
    const std::string status = enumName(response.requestStatus);
    if (response.success) {
        Log::info("[BackendClient] {}ms {} ({})", elapsed, status, endpoint);
    } else {
        Log::warning("[BackendClient] Failed {}ms {} Error: {} ({})", elapsed, status,
                     response.error.message, endpoint);
    }
    co_return response;
}

Task<BackendResponse> BackendClient::sendRequestUnchecked(std::string endpoint, JSONObject data,
                                                          CancellationToken cancellation) {
    const std::string url = config_.apiBaseUrl + endpoint;
    const std::string requestId = Guid::random().toString();
    // A development server runs on the game's clock, which the driver sets as it pleases.
    NetworkRequest::Headers headers{{"RequestId", requestId},
                                    {"DeviceTime", std::to_string(Clock::nowMs())}};
    // Before the first log-in there is no token, and the request goes out without the header.
    if (!accessToken_.empty()) {
        headers.emplace(headers.begin(), "Authorization", "Bearer " + accessToken_);
    }
    const std::string body = JSONObject{{"data", data}}.ToString();
    const std::string encoded = encodeRequest(body, requestId);
    logBody(url, "Request", body, encoded);

    const HttpResponse reply =
        co_await NetworkRequest::postRequestAsync(url, encoded, headers, cancellation);
    std::optional<std::string> text = decodeRequest(reply.body, requestId);
    // A reply that cannot be decrypted or unzipped counts as no answer, so `isAnswered` is false
    // for it.
    if (!text) {
        co_return BackendResponse::failure(RequestResultStatus::WrongResponse);
    }
    logBody(url, "Response", *text, reply.body);
    // Parsing a whole player record can take long, so it happens off the calling thread. The text
    // is moved away here, which is why it is logged first.
    co_return co_await runOnWorker(
        [text = std::move(*text)] { return JSONObject::read<BackendResponse>(JSONObject(text)); });
}

// The random id makes the key differ from one request to the next, though the shared part stays
// the same.
std::string BackendClient::getEncodeKey(const std::string& requestId) const {
    return requestId + config_.encryptionKey;
}

std::string BackendClient::encodeRequest(std::string_view body,
                                         const std::string& requestId) const {
    // Compressed first, because encrypted bytes hardly compress; `decodeRequest` undoes the steps
    // in reverse.
    return Crypto::encode(GzipCompression::Zip(body).value(), getEncodeKey(requestId));
}

std::optional<std::string> BackendClient::decodeRequest(std::string_view base64Body,
                                                        const std::string& requestId) const {
    const auto zipped = Crypto::decodeToBytes(base64Body, getEncodeKey(requestId));
    return zipped ? GzipCompression::Unzip(*zipped) : std::nullopt;
}
