#pragma once

#include "core/json/json.h"

#include <unordered_set>

namespace server {

class SeenParcels;
class Session;

/// Whom an access token was given: the player, and the device, as the hash of its log-in.
struct TokenHolder {
    std::string playerId;
    std::string device;
};

/// The players' records and the ways to reach them, in one request's session. Log-ins and tokens
/// are kept only as hashes.
class PlayerStore {
public:
    /// How long a parcel id is kept after the device's request that last carried it: far longer
    /// than any request can take, so that an earlier attempt that was slow to arrive is still
    /// known.
    static constexpr std::int64_t PARCEL_KEPT_MS = 10 * 60'000;
    /// How long it is kept at most, for a device that is never heard of again.
    static constexpr std::int64_t PARCEL_KEPT_FOR_ANY_MS = 30LL * 24 * 60 * 60'000;

    explicit PlayerStore(Session& session) : session_(session) {}

    std::optional<std::string> findByLogIn(std::string_view provider, std::string_view user);
    /// The holder of the access token, which is given as its hash (`hashSecret`), as it is kept.
    std::optional<TokenHolder> findByToken(std::string_view tokenHash);
    /// Holds the player for this request alone, and gives the record.
    JSONObject lock(std::string_view playerId);
    /// Stores the record, written out as `text`, under its "id". The text's outline, if noted,
    /// lets this process read the record faster once another has written it.
    void save(const JSONObject& player, std::string_view text, JsonOutline outline = {});

    void addLogIn(std::string_view playerId, std::string_view provider, std::string_view user);
    /// The record as it was last saved, without holding the player: only to be shown.
    std::optional<JSONObject> peek(std::string_view playerId);

    /// Counts the invitee for the inviter, once for all.
    void addInvitation(std::string_view invitee, std::string_view inviter);
    int countInvitations(std::string_view inviter);

    /// Has the log-in lead to that player from now on.
    void moveLogIn(std::string_view provider, std::string_view user, std::string_view playerId);
    /// A new access token for the device, given as the hash of its log-in. The device's oldest
    /// ones stop working, and those of the player's devices together beyond a bound, and the ids
    /// of the requests that came with them or brought them are forgotten: such a request cannot
    /// come again.
    std::string issueToken(std::string_view playerId, std::string_view device);
    /// The hash of the token that `issueToken` gave last; empty before.
    const std::string& issuedTokenHash() const { return issuedTokenHash_; }

    /// Asks for what `findByToken` will read, before the player is held (`Session::readAhead`).
    void readAheadToken(std::string_view tokenHash);
    /// Asks for what `noteRequest` will do, before the player is held (`Session::readAhead`): in
    /// PostgreSQL the request is noted with the hold, unless it was answered already, and
    /// `noteRequest` then tells which. Only where the session is sure to reach `noteRequest` with
    /// the same values before it commits.
    void readAheadRequest(std::string_view playerId, std::string_view requestId,
                          std::string_view tokenHash);
    /// The same for what an update reads: the invitations that `countInvitations` counts, and
    /// the parcel ids, in the order given, that `noteParcels` looks up.
    void readAheadUpdate(std::string_view playerId, const std::vector<std::string>& parcelIds);
    /// In a speculative session (`Session::speculate`), the same reads guessed: the token still
    /// the holder's, the request not answered yet, the player invited as many as `invitations`
    /// and none of the parcels seen. A wrong guess fails the session's commit.
    void assumeToken(std::string_view tokenHash, const TokenHolder& holder);
    void assumeRequest(std::string_view playerId, std::string_view requestId,
                       std::string_view tokenHash);
    void assumeUpdate(std::string_view playerId, const std::vector<std::string>& parcelIds,
                      std::int64_t invitations);
    /// Refuses a request id that has been answered for the player already, so that a request
    /// cannot be sent again as it was. The id is kept while the token whose hash is given works.
    void noteRequest(std::string_view playerId, std::string_view requestId,
                     std::string_view tokenHash);

    /// Tells which of the parcels are new to the player, and remembers that the device sent them
    /// all now. The ids are different. With `forgetsOld`, then does what `forgetOldParcels` does:
    /// in PostgreSQL in the statement that adds the last of the new ids, where there are any.
    std::unordered_set<std::string> noteParcels(std::string_view playerId, std::string_view device,
                                                const std::vector<std::string>& parcelIds,
                                                std::int64_t now, bool forgetsOld = false);
    /// Forgets the parcels that the device can no longer send: see `replayParcels`.
    void forgetOldParcels(std::string_view playerId, std::string_view device, std::int64_t now);

private:
    /// `noteParcels` for a player whose ids the session keeps in memory.
    std::unordered_set<std::string> noteKnownParcels(SeenParcels& seen, std::string_view playerId,
                                                     std::string_view device,
                                                     const std::vector<std::string>& parcelIds,
                                                     std::int64_t now);

    Session& session_;
    std::string issuedTokenHash_;
};

} // namespace server
