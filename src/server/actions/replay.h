#pragma once

#include "server/call.h"

namespace server {

/// Applies the request's "pendingActions" to its player, in order and each parcel id once only.
/// One that is unknown or malformed is logged and skipped: failing the request would send the whole
/// batch back to the client's queue, where it would block every later log-in.
///
/// A client sends its whole queue of unconfirmed parcels with each request that carries any, so a
/// parcel id that such a request leaves out can never come again from that device, except in an
/// earlier attempt that is still on its way. So each parcel id is kept until
/// `PlayerStore::PARCEL_KEPT_MS` after the last request of its device that carried it, and
/// forgotten when that device's next parcels arrive. A social log-in lets several devices share a
/// player, and one of them may be away for long with an answer that it never got, so another's
/// deliveries forget none of its parcels; `PlayerStore::PARCEL_KEPT_FOR_ANY_MS` bounds them all.
void replayParcels(Call& call);
/// The request's parcel ids that `replayParcels` looks up: each once, in their order.
std::vector<std::string> distinctParcelIds(const JSONObject& data);

} // namespace server
