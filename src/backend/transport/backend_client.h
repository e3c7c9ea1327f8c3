#pragma once

#include "backend/transport/backend_config.h"
#include "backend/transport/backend_response.h"
#include "platform/base/cancellation.h"

/// The backend's wire format: each call is one POST of {"data": ...}, compressed and then encrypted
/// with the request's id and the shared key. The reply comes back the same way.
class BackendClient : public Object {
public:
    explicit BackendClient(BackendConfig config) : config_(std::move(config)) {}

    /// One exchange. The timeout counts frame time; `abort` ends it as if that had passed.
    Task<BackendResponse> sendRequest(std::string endpoint, int timeoutSeconds, JSONObject data,
                                      CancellationToken abort = {});

    /// Sent with every later request.
    void setAccessToken(std::string token) { accessToken_ = std::move(token); }
    const std::string& accessToken() const { return accessToken_; }

private:
    Task<BackendResponse> sendRequestUnchecked(std::string endpoint, JSONObject data,
                                               CancellationToken cancellation);
    std::string getEncodeKey(const std::string& requestId) const;
    std::string encodeRequest(std::string_view body, const std::string& requestId) const;
    std::optional<std::string> decodeRequest(std::string_view base64Body,
                                             const std::string& requestId) const;

    BackendConfig config_;
    std::string accessToken_;
};
