#pragma once

#include "server/call.h"

namespace server {

/// Applies the request's "pendingActions" to its player, in order and each parcel id once only.
/// One that is unknown or malformed is logged and skipped: failing the request would send the whole
/// batch back to the client's queue, where it would block every later log-in.
void replayParcels(Call& call);

} // namespace server
