#pragma once

#include <string>
#include <string_view>

namespace server {

struct Settings;

/// The side of the test social network and of Apple's test sign-in that they keep at home: it makes
/// a new account and signs its id under a key that only the server holds, so that no game can sign
/// a log-in of its own and nobody can choose whose account to open.
///
/// It takes {"provider": "facebook" or "apple"} and answers {"userId": a new id, "token": its
/// signature}. Apple's token is the short-lived identity token, which "/api/apple-token/" trades.
namespace SocialDesk {

inline constexpr std::string_view PATH = "/social/test-account/";
/// The test account's photo, a portrait that says so, which a linked player's profile shows.
inline constexpr std::string_view PHOTO_PATH = "/social/test-account.png";
/// The setting of config/server.json that signs the tokens.
inline constexpr std::string_view SOCIAL_TOKEN_KEY = "socialTokenKey";

/// Throws a `Refusal` for a request that names no known provider.
std::string createAccount(const Settings& settings, std::string_view request);
/// The photo's picture, baked beside the program; empty when it is missing.
std::string photo();
/// What the account's token must be.
std::string signatureOf(const Settings& settings, std::string_view user);

} // namespace SocialDesk

} // namespace server
