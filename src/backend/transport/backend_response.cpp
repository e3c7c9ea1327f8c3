/*
 * Builds outcomes, either from a failure on this side or from the server's reply.
 */
#include "backend/transport/backend_response.h"

BackendResponse BackendResponse::failure(RequestResultStatus status, std::string message) {
    return {.error = {std::move(message)}, .requestStatus = status};
}

void BackendResponse::fromJSON(const JSONObject& json) {
    json.read("success", success).read("backendTime", backendTime);
    json.read("error", error).read("data", data);
    // A refusal becomes `BackendFailed`, which still counts as answered.
    requestStatus = success ? RequestResultStatus::Success : RequestResultStatus::BackendFailed;
}
