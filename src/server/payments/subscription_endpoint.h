#pragma once

#include "server/call.h"

namespace server {

/// The store's word that a subscription was bought, with its proof as "transactionId". It makes the
/// subscription active for one period. An order serves one player, and repeating it adds no time.
JSONObject storeSubscription(Call& call);

} // namespace server
