#pragma once

#include "core/json/json.h"

namespace server {

class PlayerStore;
class Session;
struct Settings;

/// Thrown to turn down a request or skip an action. The message goes to the client or the log.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One request, as an endpoint sees it. All that it does lies in one transaction.
struct Call {
    /// The "data" of the request.
    JSONObject data;
    /// The record of the player whose token came with it, saved when the endpoint returns.
    JSONObject player;
    std::int64_t now;
    const Settings& settings;
    PlayerStore& players;
    /// Reads at once; changes wait for the end of the request.
    Session& database;
    /// The device that the request comes from, as the hash of its log-in; empty for a token
    /// given before tokens named their device.
    std::string device = {};
    /// The reply's "data" gets the record as "player", written out once for the store and the
    /// reply.
    bool repliesWithPlayer = false;
};

/// Gives the "data" of the reply.
using Endpoint = JSONObject (*)(Call&);

} // namespace server
