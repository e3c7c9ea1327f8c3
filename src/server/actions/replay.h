#pragma once

#include "server/call.h"

namespace server {

/// Applies the request's "pendingActions" to its player, in order and each parcel id once only.
/// One that is unknown or malformed is logged and skipped: failing the request would send the whole
/// batch back to the client's queue, where it would block every later log-in.
///
/// A client sends its whole queue of unconfirmed parcels with each request that carries any, so a
/// parcel id that such a request leaves out can never come again, except in an earlier attempt
/// that is still on its way. So each parcel id is kept until `PlayerStore::PARCEL_KEPT_MS` after
/// the last request that carried it, and then forgotten when the player's next parcels arrive.
// TODO(friends): once a record can be reached from two devices, keep and forget them per device.
void replayParcels(Call& call);

} // namespace server
