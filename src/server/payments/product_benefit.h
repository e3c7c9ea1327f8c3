#pragma once

#include "server/call.h"

namespace server {

/// What a payment grants, taken from the price list by the product and variation that the game
/// names, never from the benefit that the game sends. That benefit is only checked against the
/// list: it may fill the list's placeholder items with the ids allowed for each, and carry the
/// first-purchase bonus when it is due. Anything else is a Refusal.
JSONObject benefitOfRequest(const Settings& settings, const JSONObject& request,
                            const JSONObject& player);

/// The benefit without its first-purchase bonus when a payment of the same product has been
/// granted meanwhile, so that the bonus is paid with one payment only.
JSONObject withoutUndueBonus(const Settings& settings, const JSONObject& info,
                             const JSONObject& player);

} // namespace server
