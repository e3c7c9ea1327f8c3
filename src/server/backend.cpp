#include "server/backend.h"

#include "core/codec/crypto.h"
#include "core/codec/gzip_compression.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "server/account_endpoints.h"
#include "server/payments/payment_endpoints.h"
#include "server/payments/subscription_endpoint.h"
#include "server/player_store.h"

#include <algorithm>

namespace server {
namespace {

constexpr std::size_t MAX_REQUEST_TEXT = 16 * 1024 * 1024;

struct Route {
    std::string_view path;
    Endpoint endpoint;
    bool needsToken = true;
};

// TODO(friends): merge-profile, apple-token, apply-invite and the friends' endpoints.
constexpr Route ROUTES[] = {
    {"/api/authenticate/", authenticate, false}, {"/api/update-me/", updateMe},
    {"/api/reset-progress/", resetProgress},     {"/api/create-payment/", createPayment},
    {"/api/payment-status/", paymentStatus},     {"/api/store-subscription/", storeSubscription},
};

const Route& findRoute(std::string_view path) {
    const auto* route = std::ranges::find(ROUTES, path, &Route::path);
    if (route == std::end(ROUTES)) {
        throw Refusal("No such endpoint");
    }
    return *route;
}

std::string findBearer(PlayerStore& players, std::string_view authorization) {
    constexpr std::string_view SCHEME = "Bearer ";
    if (authorization.starts_with(SCHEME)) {
        if (auto playerId = players.findByToken(authorization.substr(SCHEME.size()))) {
            return std::move(*playerId);
        }
    }
    throw Refusal("Not authenticated");
}

/// The game takes a time of 0 for no time at all.
std::int64_t backendTime() {
    return std::max<std::int64_t>(Clock::nowMs(), 1);
}

JSONObject errorReply(std::string_view message) {
    return {{"success", false}, {"error", JSONObject{{"message", message}}}};
}

} // namespace

Backend::Backend(const std::string& database, int connections)
    : settings_(Settings::load()), encryptionKey_(settings_.key("encryptionKey")),
      storage_(database, connections) {}

std::string Backend::answer(const Request& request) {
    JSONObject reply;
    try {
        reply = JSONObject{{"success", true}, {"data", run(request, decode(request))}};
    } catch (const Refusal& refusal) {
        Log::warning("[Server] Refused a request: {}", refusal.what());
        reply = errorReply(refusal.what());
    } catch (const std::exception& failure) {
        Log::exception(failure, "[Server] A request failed: ");
        reply = errorReply("The server failed");
    }
    reply.set("backendTime", backendTime());
    return Crypto::encode(GzipCompression::Zip(reply.ToString()).value(),
                          request.requestId + encryptionKey_);
}

JSONObject Backend::decode(const Request& request) const {
    const auto zipped = Crypto::decodeToBytes(request.body, request.requestId + encryptionKey_);
    const auto text = zipped ? GzipCompression::Unzip(*zipped, MAX_REQUEST_TEXT) : std::nullopt;
    const auto envelope = JSONType::parse(text.value_or("")).toObject();
    if (request.requestId.empty() || !envelope) {
        throw Refusal("The body cannot be read");
    }
    return envelope->get<JSONObject>("data");
}

JSONObject Backend::run(const Request& request, const JSONObject& data) {
    const Route& route = findRoute(request.path);
    Session session(storage_);
    PlayerStore players(session);

    Call call{data, {}, backendTime(), settings_, players, session};
    if (route.needsToken) {
        call.player = players.lock(findBearer(players, request.authorization));
        call.now = backendTime();
    }
    JSONObject reply = route.endpoint(call);
    if (!call.player.empty()) {
        players.save(call.player);
    }
    session.commit();
    return reply;
}

} // namespace server
