#pragma once

#include "backend/transport/backend_config.h"

#include <string>

class JSONObject;

/// The game's side of the endpoints, which lies above the backend: where the backend is, which
/// version of the game speaks to it, and who takes what an answer brings beside the player. The
/// roof implements it and hands it to `ApiV2` at start-up.
class IGameEndpoint {
public:
    virtual ~IGameEndpoint() = default;

    /// Asked at every log-in, since a developer may switch to a server on this machine.
    virtual BackendConfig backendConfig() const = 0;
    /// As reported with every log-in.
    virtual std::string gameVersion() const = 0;
    /// A successful authentication's answer, which carries the price list.
    virtual void readAuthentication(const JSONObject& answer) const = 0;
    /// The server-time manager demands fresh time, or no longer does.
    virtual void onBackendTimeUpdateRequired(bool isRequired) const = 0;
};
