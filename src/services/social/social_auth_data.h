#pragma once

#include <optional>
#include <string>
#include <string_view>

class JSONObject;

/// The player's log-in at one provider, as the backend's authentication takes it.
struct SocialAuthData {
    static constexpr std::string_view ID_FACEBOOK = "facebook";
    static constexpr std::string_view ID_DEVICE = "device";
    static constexpr std::string_view ID_APPLE_LOGIN = "apple";
    static constexpr std::string_view ID_GOOGLE = "google";

    /// Leaves out what is empty.
    JSONObject toJSON() const;
    /// The country and the language are not read back.
    void fromJSON(const JSONObject& json);

    std::string providerId;
    std::string token;
    std::string userId;
    std::string userCountry;
    std::string userLanguage;
};

/// Nothing when the player is not logged in.
using OptionalAuthData = std::optional<SocialAuthData>;
