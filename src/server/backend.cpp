#include "server/backend.h"

#include "core/codec/crypto.h"
#include "platform/base/clock.h"
#include "platform/base/held_lines.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "server/account_endpoints.h"
#include "server/actions/replay.h"
#include "server/friends_endpoints.h"
#include "server/payments/payment_endpoints.h"
#include "server/payments/subscription_endpoint.h"
#include "server/player_store.h"
#include "server/quick_zip.h"
#include "server/secrets.h"
#include "server/tournament_endpoint.h"

#include <fmt/format.h>

#include <algorithm>

namespace server {
namespace {

constexpr std::size_t MAX_REQUEST_TEXT = 16 * 1024 * 1024;

/// Asks for what the endpoint will read of the player once it holds it (`Session::readAhead`).
using ReadAhead = void (*)(PlayerStore& players, std::string_view playerId, const JSONObject& data);

void readAheadUpdate(PlayerStore& players, std::string_view playerId, const JSONObject& data) {
    players.readAheadUpdate(playerId, distinctParcelIds(data));
}

/// Guesses what the endpoint will read of the player, in a speculative session
/// (`Session::speculate`), from the record that it holds.
using Assume = void (*)(PlayerStore& players, const JSONObject& player, const JSONObject& data);

void assumeUpdate(PlayerStore& players, const JSONObject& player, const JSONObject& data) {
    // Nobody has used the player's invitation since it was last counted.
    players.assumeUpdate(player.get<std::string>("id"), distinctParcelIds(data),
                         countedInvitations(player));
}

struct Route {
    std::string_view path;
    Endpoint endpoint;
    bool needsToken = true;
    ReadAhead readAhead = nullptr;
    /// Only for an endpoint whose every read it guesses.
    Assume assume = nullptr;
};

constexpr Route ROUTES[] = {
    {"/api/authenticate/", authenticate, false},
    {"/api/update-me/", updateMe, true, readAheadUpdate, assumeUpdate},
    {"/api/reset-progress/", resetProgress},
    {"/api/create-payment/", createPayment},
    {"/api/payment-status/", paymentStatus},
    {"/api/store-subscription/", storeSubscription},
    {"/api/merge-profile/", mergeProfile, false},
    {"/api/apple-token/", exchangeAppleToken, false},
    {"/api/apply-invite/", applyInvite},
    {"/api/tournament/get-players/", getTournamentPlayers},
    {"/api/friends/get-friends/", getFriends},
    {"/api/friends/get-requests/", getRequests},
    {"/api/friends/send-request/", sendRequest},
    {"/api/friends/delete-friend/", deleteFriend},
    {"/api/friends/confirm-requests/", confirmRequests},
    {"/api/friends/confirm-friend-request/", confirmFriendRequest},
};

const Route& findRoute(std::string_view path) {
    const auto* route = std::ranges::find(ROUTES, path, &Route::path);
    if (route == std::end(ROUTES)) {
        throw Refusal("No such endpoint");
    }
    return *route;
}

struct Bearer {
    TokenHolder holder;
    std::string tokenHash;
};

/// The hash of the request's access token, by which it is kept and looked up: hashed once for all
/// its lookups. None for a request without one.
std::optional<std::string> tokenHashOf(std::string_view authorization) {
    constexpr std::string_view SCHEME = "Bearer ";
    if (!authorization.starts_with(SCHEME)) {
        return std::nullopt;
    }
    return hashSecret(authorization.substr(SCHEME.size()));
}

Bearer findBearer(PlayerStore& players, const std::optional<std::string>& tokenHash) {
    if (tokenHash) {
        if (auto holder = players.findByToken(*tokenHash)) {
            return {std::move(*holder), *tokenHash};
        }
    }
    throw Refusal("Not authenticated");
}

/// Bounds the hints to a few megabytes; dropped all at once when full, as each costs one trip.
constexpr std::size_t MOST_TOKEN_HINTS = 50'000;

/// The game takes a time of 0 for no time at all.
std::int64_t backendTime() {
    return std::max<std::int64_t>(Clock::nowMs(), 1);
}

std::string errorReply(std::string_view message, std::int64_t now) {
    return JSONObject{
        {"success", false}, {"error", JSONObject{{"message", message}}}, {"backendTime", now}}
        .ToString();
}

/// A successful reply's text around the endpoint's data, which is written out as `data`, with the
/// player's record put first in it when `player` is given. Built in one string: the record is
/// most of a reply, and each copy of it costs as much as a small request.
std::string successReply(std::string_view data, std::optional<std::string_view> player,
                         std::int64_t now) {
    constexpr std::string_view OPENING = R"({"success":true,"data":)";
    constexpr std::string_view PLAYER = R"({"player":)";
    constexpr std::string_view TIME = R"(,"backendTime":)";
    const fmt::format_int time(now);
    std::string reply;
    reply.reserve(OPENING.size() + PLAYER.size() + (player ? player->size() + 1 : 0) + data.size() +
                  TIME.size() + time.size() + 1);
    reply += OPENING;
    if (player) {
        const std::string_view rest = data.substr(1);
        reply += PLAYER;
        reply += *player;
        reply += rest == "}" ? "" : ",";
        reply += rest;
    } else {
        reply += data;
    }
    reply += TIME;
    reply.append(time.data(), time.size());
    reply += '}';
    return reply;
}

} // namespace

Backend::Backend(const std::string& database, int connections, bool acceptsCheats)
    : settings_(Settings::load(acceptsCheats)), encryptionKey_(settings_.key("encryptionKey")),
      storage_(database, connections) {}

std::string Backend::answer(const Request& request) {
    std::string reply;
    try {
        reply = run(request, decode(request));
    } catch (const Refusal& refusal) {
        Log::warning("[Server] Refused a request: {}", refusal.what());
        reply = errorReply(refusal.what(), timeOf(request));
    } catch (const std::exception& failure) {
        Log::exception(failure, "[Server] A request failed: ");
        reply = errorReply("The server failed", timeOf(request));
    }
    return Crypto::encode(quickZip(reply), request.requestId + encryptionKey_);
}

bool Backend::isAuthenticated(std::string_view authorization) {
    Session session(storage_);
    PlayerStore players(session);
    try {
        findBearer(players, tokenHashOf(authorization));
        return true;
    } catch (const Refusal&) {
        return false;
    }
}

bool Backend::giveOnlyPlayerTo(const std::string& deviceId) {
    Session session(storage_);
    PlayerStore players(session);
    if (!server::giveOnlyPlayerTo(players, session, deviceId)) {
        return false;
    }
    session.commit();
    return true;
}

bool Backend::knowsDevice(const std::string& deviceId) {
    Session session(storage_);
    PlayerStore players(session);
    return server::knowsDevice(players, deviceId);
}

std::int64_t Backend::timeOf(const Request& request) const {
    if (settings_.acceptsCheats) {
        if (const auto deviceTime = Strings::parseLong(request.deviceTime); deviceTime > 0) {
            return *deviceTime;
        }
    }
    return backendTime();
}

JSONObject Backend::decode(const Request& request) const {
    const auto zipped = Crypto::decodeToBytes(request.body, request.requestId + encryptionKey_);
    const auto text = zipped ? quickUnzip(*zipped, MAX_REQUEST_TEXT) : std::nullopt;
    const auto envelope = JSONType::parse(text.value_or("")).toObject();
    if (request.requestId.empty() || !envelope) {
        throw Refusal("The body cannot be read");
    }
    return envelope->get<JSONObject>("data");
}

std::optional<TokenHolder> Backend::TokenHints::find(const std::string& tokenHash) {
    const std::lock_guard lock(mutex_);
    const auto found = holders_.find(tokenHash);
    return found == holders_.end() ? std::nullopt : std::optional(found->second);
}

void Backend::TokenHints::put(const std::string& tokenHash, const TokenHolder& holder) {
    const std::lock_guard lock(mutex_);
    if (holders_.size() >= MOST_TOKEN_HINTS) {
        holders_.clear();
    }
    holders_.insert_or_assign(tokenHash, holder);
}

void Backend::TokenHints::forget(const std::string& tokenHash) {
    const std::lock_guard lock(mutex_);
    holders_.erase(tokenHash);
}

std::string Backend::run(const Request& request, const JSONObject& data) {
    if (storage_.kind() == Database::Kind::Postgres && findRoute(request.path).assume) {
        // What a wrong guess logged is logged again as the request is made anew.
        Log::HeldLines lines;
        try {
            if (std::optional<std::string> reply = run(request, data, Guess::Everything)) {
                lines.release();
                return *std::move(reply);
            }
        } catch (const std::exception&) {
            // Nothing was written: the request is made again below, and fails there if it must.
        }
    }
    if (std::optional<std::string> reply = run(request, data, Guess::Holder)) {
        return *std::move(reply);
    }
    return *run(request, data, Guess::Nothing);
}

std::optional<std::string> Backend::run(const Request& request, const JSONObject& data,
                                        Guess guesses) {
    const Route& route = findRoute(request.path);
    Session session(storage_);
    PlayerStore players(session);

    Call call{data, {}, timeOf(request), settings_, players, session};
    if (route.needsToken) {
        const bool isPostgres = storage_.kind() == Database::Kind::Postgres;
        const std::optional<std::string> tokenHash = tokenHashOf(request.authorization);
        const std::optional<TokenHolder> guess =
            isPostgres && guesses != Guess::Nothing && tokenHash ? tokenHints_.find(*tokenHash)
                                                                 : std::nullopt;
        if (guesses == Guess::Everything &&
            (!guess || !route.assume || !session.speculate(guess->playerId))) {
            return std::nullopt;
        }
        std::optional<Bearer> bearer;
        if (!guess) {
            bearer = findBearer(players, tokenHash);
        }
        const std::string playerId = guess ? guess->playerId : bearer->holder.playerId;
        // PostgreSQL is sent these reads with the hold, in one trip: the token's too, when this
        // process has seen it before. A speculative session guesses them instead, and is sent
        // them with its changes.
        if (session.isSpeculative()) {
            players.assumeToken(*tokenHash, *guess);
            players.assumeRequest(playerId, request.requestId, *tokenHash);
        } else if (isPostgres) {
            if (guess) {
                players.readAheadToken(*tokenHash);
            }
            players.readAheadRequest(playerId, request.requestId, *tokenHash);
            if (route.readAhead) {
                route.readAhead(players, playerId, data);
            }
        }
        if (guess) {
            // A token that has stopped working is refused as the request goes again without the
            // guess; none ever passes to another player.
            try {
                call.player = players.lock(playerId);
                if (session.isSpeculative()) {
                    route.assume(players, call.player, data);
                }
                bearer = findBearer(players, tokenHash);
            } catch (const Refusal&) {
                tokenHints_.forget(*tokenHash);
                return std::nullopt;
            }
            if (bearer->holder.playerId != playerId) {
                tokenHints_.forget(*tokenHash);
                return std::nullopt;
            }
        } else {
            call.player = players.lock(playerId);
        }
        if (isPostgres) {
            tokenHints_.put(*tokenHash, bearer->holder);
        }
        call.device = bearer->holder.device;
        players.noteRequest(playerId, request.requestId, bearer->tokenHash);
        // Another request of the player's may have held it for a while.
        call.now = timeOf(request);
    }
    const JSONObject reply = route.endpoint(call);
    if (!route.needsToken && !call.player.empty()) {
        players.noteRequest(call.player.get<std::string>("id"), request.requestId,
                            players.issuedTokenHash());
    }
    // PostgreSQL's other processes may write the record next: this one's copy is then read
    // against its text, whose outline is noted for that.
    JsonOutline outline;
    const bool isOutlined = storage_.kind() == Database::Kind::Postgres;
    const std::string player = call.player.empty() ? ""
                               : isOutlined        ? JSONType(call.player).ToString(outline)
                                                   : call.player.ToString();
    if (!player.empty()) {
        players.save(call.player, player, std::move(outline));
    }
    session.commit();
    return successReply(reply.ToString(),
                        call.repliesWithPlayer ? std::optional<std::string_view>(player)
                                               : std::nullopt,
                        timeOf(request));
}

} // namespace server
