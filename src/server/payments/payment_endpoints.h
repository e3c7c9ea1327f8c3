#pragma once

#include "server/call.h"

namespace server {

/// Notes what the player is about to pay for, and gives the payment its id. Grants nothing.
JSONObject createPayment(Call& call);

/// Given the store's proof of a purchase as "transactionId", answers "paid" and, if so, the
/// "paymentInfo". The first such answer also grants the payment; later ones only repeat it.
JSONObject paymentStatus(Call& call);

} // namespace server
