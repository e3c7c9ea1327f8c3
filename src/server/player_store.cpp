#include "server/player_store.h"

#include "platform/base/random.h"
#include "platform/base/strings.h"
#include "server/call.h"
#include "server/secrets.h"
#include "server/storage/player_memory.h"
#include "server/storage/storage.h"

#include <algorithm>
#include <array>
#include <span>

namespace server {
namespace {

constexpr std::size_t TOKEN_BYTES = 32;
/// More than one a device, because a reply that carries a new token can be lost or overtaken. Each
/// device keeps its own, so that one device's log-ins never stop another's token; the player's
/// devices together keep a bounded number.
constexpr std::int64_t TOKENS_KEPT = 8;
constexpr std::int64_t TOKENS_KEPT_BY_PLAYER = 8 * TOKENS_KEPT;

/// How many parcel ids one statement looks up or adds.
constexpr std::size_t PARCELS_AT_ONCE = 16;

std::string inList(std::size_t count) {
    std::string list = "?";
    for (std::size_t i = 1; i < count; ++i) {
        list += ", ?";
    }
    return list;
}

constexpr std::string_view ANSWERED_SQL =
    "SELECT 1 FROM answered_requests WHERE player = ? AND id = ?";
constexpr std::string_view NOTE_ANSWERED_SQL =
    "INSERT INTO answered_requests (player, id, token) VALUES (?, ?, ?)";
/// The check and the note in one, for PostgreSQL: a request id that has been answered already adds
/// no row, and gives none.
constexpr std::string_view NOTE_UNLESS_ANSWERED_SQL =
    "INSERT INTO answered_requests (player, id, token) VALUES (?, ?, ?) ON CONFLICT (player, id) "
    "DO NOTHING RETURNING 1";
constexpr std::string_view TOKEN_HOLDER_SQL =
    "SELECT player, device FROM access_tokens WHERE hash = ?";
constexpr std::string_view INVITATIONS_SQL = "SELECT COUNT(*) FROM invitations WHERE inviter = ?";

/// The conditions of a speculative session's guesses (`Session::assume`).
constexpr std::string_view TOKEN_IS_SQL =
    "EXISTS (SELECT FROM access_tokens WHERE hash = ? AND player = ? AND device = ?)";
constexpr std::string_view INVITATIONS_ARE_SQL =
    "(SELECT COUNT(*) FROM invitations WHERE inviter = ?) = ?";

const std::string SEEN_PARCELS_SQL =
    "SELECT id FROM seen_parcels WHERE player = ? AND id IN (" + inList(PARCELS_AT_ONCE) + ")";
/// The same in PostgreSQL, for every id at once, each found by the key. A plan kept from when the
/// table was small reads all of the player's ids by when they were sent and compares each with the
/// list; the lateral lookup leaves the planner nothing but the key to find one id by.
constexpr std::string_view SEEN_PARCELS_BY_KEY_SQL =
    "SELECT wanted.id FROM unnest(CAST(? AS TEXT[])) AS wanted (id) CROSS JOIN LATERAL (SELECT 1 "
    "FROM seen_parcels WHERE player = ? AND seen_parcels.id = wanted.id LIMIT 1) AS found";
/// Whether none of the ids is seen.
constexpr std::string_view NONE_SEEN_SQL =
    "NOT EXISTS (SELECT FROM unnest(CAST(? AS TEXT[])) AS wanted (id) CROSS JOIN LATERAL (SELECT 1 "
    "FROM seen_parcels WHERE player = ? AND seen_parcels.id = wanted.id LIMIT 1) AS found)";
const std::string RESEND_PARCELS_SQL =
    "UPDATE seen_parcels SET sent = ? WHERE player = ? AND id IN (" + inList(PARCELS_AT_ONCE) + ")";
/// The same for one id whose time is known, which finds its row without an index by id.
constexpr std::string_view RESEND_KNOWN_PARCEL_SQL =
    "UPDATE seen_parcels SET sent = ? WHERE player = ? AND sent = ? AND id = ?";

/// A statement's text for each count of parcels from 1 to `PARCELS_AT_ONCE`, made by `make`.
template <class Make>
std::vector<std::string> textsByCount(Make make) {
    std::vector<std::string> all(PARCELS_AT_ONCE + 1);
    for (std::size_t count = 1; count <= PARCELS_AT_ONCE; ++count) {
        all[count] = make(count);
    }
    return all;
}

/// Adds `count` parcels at once. The texts live as long as the program, as the session's changes
/// keep them.
const std::string& insertParcelsSql(std::size_t count) {
    static const std::vector<std::string> texts = textsByCount([](std::size_t count) {
        std::string text =
            "INSERT INTO seen_parcels (player, id, sent, device) VALUES (?, ?, ?, ?)";
        for (std::size_t i = 1; i < count; ++i) {
            text += ", (?, ?, ?, ?)";
        }
        return text;
    });
    return texts.at(count);
}

/// Forgets the device's parcels that cannot come again: see `PlayerStore::forgetOldParcels`.
constexpr std::string_view FORGET_PARCELS_SQL =
    "DELETE FROM seen_parcels WHERE player = ? AND sent < ? AND (device = ? OR sent < ?)";

/// The same as `insertParcelsSql`, forgetting the old ones in the same statement, for PostgreSQL.
/// The deletion sees the rows as they stood before the statement, which the added ones, sent now,
/// would not be among.
const std::string& insertParcelsForgettingSql(std::size_t count) {
    static const std::vector<std::string> texts = textsByCount([](std::size_t count) {
        return "WITH forgotten AS (" + std::string(FORGET_PARCELS_SQL) + ") " +
               insertParcelsSql(count);
    });
    return texts.at(count);
}

/// The values with which `FORGET_PARCELS_SQL` finds the parcels that go.
std::array<Database::Value, 4> forgetting(std::string_view playerId, std::string_view device,
                                          std::int64_t now) {
    // Whatever goes was sent before the nearer of the two bounds: only those rows are read.
    static_assert(PlayerStore::PARCEL_KEPT_MS < PlayerStore::PARCEL_KEPT_FOR_ANY_MS);
    return {playerId, now - PlayerStore::PARCEL_KEPT_MS, device,
            now - PlayerStore::PARCEL_KEPT_FOR_ANY_MS};
}

/// The values with which `SEEN_PARCELS_SQL` looks up the ids, at most `PARCELS_AT_ONCE` of them:
/// the last id fills the places that are left, so that one prepared statement serves every number.
std::vector<Database::Value> parcelLookup(std::string_view playerId,
                                          std::span<const std::string> ids) {
    std::vector<Database::Value> values = {playerId};
    for (std::size_t i = 0; i < PARCELS_AT_ONCE; ++i) {
        values.emplace_back(ids[std::min(i, ids.size() - 1)]);
    }
    return values;
}

/// The ids as one PostgreSQL array's text.
std::string arrayOf(const std::vector<std::string>& ids) {
    std::string array = "{";
    for (const std::string& id : ids) {
        array += array.size() > 1 ? ",\"" : "\"";
        for (const char c : id) {
            if (c == '"' || c == '\\') {
                array += '\\';
            }
            array += c;
        }
        array += '"';
    }
    return array + "}";
}

/// The parcel ids in groups of `PARCELS_AT_ONCE`, as one statement looks them up.
std::vector<std::span<const std::string>> parcelGroups(const std::vector<std::string>& parcelIds) {
    std::vector<std::span<const std::string>> groups;
    for (std::size_t start = 0; start < parcelIds.size(); start += PARCELS_AT_ONCE) {
        groups.push_back(std::span(parcelIds).subspan(
            start, std::min(PARCELS_AT_ONCE, parcelIds.size() - start)));
    }
    return groups;
}

} // namespace

std::optional<std::string> PlayerStore::findByLogIn(std::string_view provider,
                                                    std::string_view user) {
    return session_.queryOne("SELECT player FROM logins WHERE provider = ? AND user_hash = ?",
                             {provider, hashSecret(user)});
}

std::optional<TokenHolder> PlayerStore::findByToken(std::string_view tokenHash) {
    const auto rows =
        session_.queryRemembered(std::string(tokenHash), TOKEN_HOLDER_SQL, {tokenHash});
    if (rows.empty()) {
        return std::nullopt;
    }
    return TokenHolder{rows[0][0], rows[0][1]};
}

JSONObject PlayerStore::lock(std::string_view playerId) {
    std::optional<JSONObject> record = session_.lockPlayer(playerId);
    if (!record) {
        throw Refusal("No such player");
    }
    return *record;
}

void PlayerStore::save(const JSONObject& player, std::string_view text, JsonOutline outline) {
    session_.savePlayer(player.get<std::string>("id"), player, text, std::move(outline));
}

void PlayerStore::addLogIn(std::string_view playerId, std::string_view provider,
                           std::string_view user) {
    session_.change("INSERT INTO logins VALUES (?, ?, ?)", {provider, hashSecret(user), playerId});
}

std::optional<JSONObject> PlayerStore::peek(std::string_view playerId) {
    return session_.peekPlayer(playerId);
}

void PlayerStore::addInvitation(std::string_view invitee, std::string_view inviter) {
    session_.forgetsRememberedReads();
    session_.change("INSERT INTO invitations (invitee, inviter) VALUES (?, ?)", {invitee, inviter});
}

int PlayerStore::countInvitations(std::string_view inviter) {
    // Asked at every update, and changed only by an invitation's use.
    const std::vector<Database::Row> rows =
        session_.queryRemembered("invitations " + std::string(inviter), INVITATIONS_SQL, {inviter});
    return rows.empty() ? 0 : static_cast<int>(Strings::parseLong(rows[0].at(0)).value_or(0));
}

void PlayerStore::moveLogIn(std::string_view provider, std::string_view user,
                            std::string_view playerId) {
    session_.change("UPDATE logins SET player = ? WHERE provider = ? AND user_hash = ?",
                    {playerId, provider, hashSecret(user)});
}

std::string PlayerStore::issueToken(std::string_view playerId, std::string_view device) {
    const std::string token = Strings::toHex(SecureRandom::bytes(TOKEN_BYTES));
    issuedTokenHash_ = hashSecret(token);
    // The player's oldest tokens may stop working.
    session_.forgetsRememberedReads();
    // Numbered by player, as a clock may stand still or step back.
    session_.change("INSERT INTO access_tokens (hash, player, device, issued) SELECT ?, ?, ?, "
                    "COALESCE(MAX(issued), 0) + 1 FROM access_tokens WHERE player = ?",
                    {issuedTokenHash_, playerId, device, playerId});
    session_.change("DELETE FROM access_tokens WHERE player = ? AND device = ? AND hash NOT IN "
                    "(SELECT hash FROM access_tokens WHERE player = ? AND device = ? ORDER BY "
                    "issued DESC LIMIT ?)",
                    {playerId, device, playerId, device, TOKENS_KEPT});
    session_.change("DELETE FROM access_tokens WHERE player = ? AND hash NOT IN (SELECT hash FROM "
                    "access_tokens WHERE player = ? ORDER BY issued DESC LIMIT ?)",
                    {playerId, playerId, TOKENS_KEPT_BY_PLAYER});
    session_.change("DELETE FROM answered_requests WHERE player = ? AND token NOT IN (SELECT hash "
                    "FROM access_tokens WHERE player = ?)",
                    {playerId, playerId});
    return token;
}

void PlayerStore::readAheadToken(std::string_view tokenHash) {
    const Database::Value values[] = {tokenHash};
    session_.readAhead(TOKEN_HOLDER_SQL, values);
}

void PlayerStore::readAheadRequest(std::string_view playerId, std::string_view requestId,
                                   std::string_view tokenHash) {
    const Database::Value values[] = {playerId, requestId, tokenHash};
    session_.readAhead(NOTE_UNLESS_ANSWERED_SQL, values);
}

void PlayerStore::readAheadUpdate(std::string_view playerId,
                                  const std::vector<std::string>& parcelIds) {
    const Database::Value inviter[] = {playerId};
    session_.readAhead(INVITATIONS_SQL, inviter);
    if (!parcelIds.empty()) {
        const std::string ids = arrayOf(parcelIds);
        const Database::Value lookup[] = {ids, playerId};
        session_.readAhead(SEEN_PARCELS_BY_KEY_SQL, lookup);
    }
}

void PlayerStore::assumeToken(std::string_view tokenHash, const TokenHolder& holder) {
    const Database::Value values[] = {tokenHash};
    const Database::Value check[] = {tokenHash, holder.playerId, holder.device};
    session_.assume(TOKEN_HOLDER_SQL, values, {{holder.playerId, holder.device}}, TOKEN_IS_SQL,
                    check);
}

void PlayerStore::assumeRequest(std::string_view playerId, std::string_view requestId,
                                std::string_view tokenHash) {
    // Noted by an insertion that fails where the request was answered already.
    const Database::Value values[] = {playerId, requestId, tokenHash};
    session_.assume(NOTE_UNLESS_ANSWERED_SQL, values, {{"1"}}, {}, {});
    session_.change(NOTE_ANSWERED_SQL, values);
}

void PlayerStore::assumeUpdate(std::string_view playerId, const std::vector<std::string>& parcelIds,
                               std::int64_t invitations) {
    const Database::Value inviter[] = {playerId};
    const Database::Value counted[] = {playerId, invitations};
    session_.assume(INVITATIONS_SQL, inviter, {{std::to_string(invitations)}}, INVITATIONS_ARE_SQL,
                    counted);
    if (!parcelIds.empty()) {
        const std::string ids = arrayOf(parcelIds);
        const Database::Value lookup[] = {ids, playerId};
        session_.assume(SEEN_PARCELS_BY_KEY_SQL, lookup, {}, NONE_SEEN_SQL, lookup);
    }
}

void PlayerStore::noteRequest(std::string_view playerId, std::string_view requestId,
                              std::string_view tokenHash) {
    // Noted with the hold already, where it was asked for ahead.
    const Database::Value values[] = {playerId, requestId, tokenHash};
    if (std::optional<std::vector<Database::Row>> noted =
            session_.takeReadAhead(NOTE_UNLESS_ANSWERED_SQL, values)) {
        if (noted->empty()) {
            throw Refusal("The request has been answered already");
        }
        return;
    }
    if (session_.queryOne(ANSWERED_SQL, {playerId, requestId})) {
        throw Refusal("The request has been answered already");
    }
    session_.change(NOTE_ANSWERED_SQL, values);
}

std::unordered_set<std::string> PlayerStore::noteParcels(std::string_view playerId,
                                                         std::string_view device,
                                                         const std::vector<std::string>& parcelIds,
                                                         std::int64_t now, bool forgetsOld) {
    if (SeenParcels* seen = session_.seenParcels(playerId)) {
        std::unordered_set<std::string> fresh =
            noteKnownParcels(*seen, playerId, device, parcelIds, now);
        if (forgetsOld) {
            forgetOldParcels(playerId, device, now);
        }
        return fresh;
    }
    std::unordered_set<std::string> fresh(parcelIds.begin(), parcelIds.end());
    std::unordered_set<std::string> seen;
    const bool isPostgres = session_.kind() == Database::Kind::Postgres;
    bool isForgotten = false;
    if (isPostgres && !parcelIds.empty()) {
        const std::string ids = arrayOf(parcelIds);
        const Database::Value lookup[] = {ids, playerId};
        for (const Database::Row& row : session_.query(SEEN_PARCELS_BY_KEY_SQL, lookup)) {
            seen.insert(row[0]);
        }
    }
    for (const std::span<const std::string> ids : parcelGroups(parcelIds)) {
        std::vector<Database::Value> values = parcelLookup(playerId, ids);
        bool isAnySeen = false;
        if (isPostgres) {
            for (const std::string& id : ids) {
                isAnySeen = (seen.contains(id) && fresh.erase(id) > 0) || isAnySeen;
            }
        } else {
            for (const Database::Row& row : session_.query(SEEN_PARCELS_SQL, values)) {
                isAnySeen = fresh.erase(row[0]) > 0 || isAnySeen;
            }
        }
        if (isAnySeen) {
            values.insert(values.begin(), now);
            session_.change(RESEND_PARCELS_SQL, values);
        }
        std::vector<Database::Value> added;
        for (const std::string& id : ids) {
            if (fresh.contains(id)) {
                added.insert(added.end(), {playerId, id, now, device});
            }
        }
        if (added.empty()) {
            continue;
        }
        if (forgetsOld && isPostgres && &ids.back() == &parcelIds.back()) {
            const std::array<Database::Value, 4> forgotten = forgetting(playerId, device, now);
            added.insert(added.begin(), forgotten.begin(), forgotten.end());
            session_.change(insertParcelsForgettingSql(added.size() / 4 - 1), added);
            isForgotten = true;
        } else {
            session_.change(insertParcelsSql(added.size() / 4), added);
        }
    }
    if (forgetsOld && !isForgotten) {
        forgetOldParcels(playerId, device, now);
    }
    return fresh;
}

std::unordered_set<std::string>
PlayerStore::noteKnownParcels(SeenParcels& seen, std::string_view playerId, std::string_view device,
                              const std::vector<std::string>& parcelIds, std::int64_t now) {
    std::unordered_set<std::string> fresh;
    std::vector<Database::Value> added;
    const auto addAll = [&] {
        if (!added.empty()) {
            session_.change(insertParcelsSql(added.size() / 4), added);
            added.clear();
        }
    };
    for (const std::string& id : parcelIds) {
        if (const std::optional<std::int64_t> sent = seen.sentAt(id)) {
            session_.change(RESEND_KNOWN_PARCEL_SQL, {now, playerId, *sent, id});
        } else {
            fresh.insert(id);
            added.insert(added.end(), {playerId, id, now, device});
            if (added.size() == 4 * PARCELS_AT_ONCE) {
                addAll();
            }
        }
        seen.note(id, now, device);
    }
    addAll();
    return fresh;
}

void PlayerStore::forgetOldParcels(std::string_view playerId, std::string_view device,
                                   std::int64_t now) {
    // The ids in memory are the player's rows: where none goes, no row does.
    if (SeenParcels* seen = session_.seenParcels(playerId);
        seen && !seen->forget(now - PARCEL_KEPT_MS, device, now - PARCEL_KEPT_FOR_ANY_MS)) {
        return;
    }
    session_.change(FORGET_PARCELS_SQL, forgetting(playerId, device, now));
}

} // namespace server
