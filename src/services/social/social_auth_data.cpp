/*
 * Writes a log-in as JSON and reads it back, with country and language in a nested "data" object
 * that is written even when both are empty.
 */
#include "services/social/social_auth_data.h"

#include "core/json/json.h"

JSONObject SocialAuthData::toJSON() const {
    return JSONObject()
        .setIfAny("id", providerId)
        .setIfAny("user", userId)
        .setIfAny("token", token)
        .set("data", JSONObject().setIfAny("country", userCountry).setIfAny("lang", userLanguage));
}

void SocialAuthData::fromJSON(const JSONObject& json) {
    json.read("id", providerId).read("user", userId).read("token", token);
}
