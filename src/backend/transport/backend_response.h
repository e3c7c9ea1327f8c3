#pragma once

#include "core/json/json.h"
#include "platform/base/named_enum.h"

NAMED_ENUM(RequestResultStatus, Unknown, Success, BackendFailed, ConnectionTimeout, NetworkFailed,
           Exception, WrongResponse);

struct ResponseErrorData {
    void fromJSON(const JSONObject& json) { json.read("message", message); }

    std::string message;
};

/// The outcome of a backend call. A failure is a status, never an exception.
struct BackendResponse {
    static BackendResponse failure(RequestResultStatus status, std::string message = {});

    void fromJSON(const JSONObject& json);

    /// The server answered, whether or not it agreed.
    bool isAnswered() const {
        return success || requestStatus == RequestResultStatus::BackendFailed;
    }

    bool success = false;
    ResponseErrorData error;
    RequestResultStatus requestStatus = RequestResultStatus::Unknown;
    /// Server time in milliseconds; 0 without an answer.
    std::int64_t backendTime = 0;
    JSONObject data;
};
