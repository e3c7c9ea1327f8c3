/*
 * Makes test accounts for the social log-ins and signs their ids. Nothing is stored here: the
 * signature under the server's key is what vouches for an id.
 */
#include "server/social_desk.h"

#include "core/codec/crypto.h"
#include "core/json/json.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/base/strings.h"
#include "server/call.h"
#include "server/settings.h"

namespace server {
namespace {

// Written as 16 hexadecimal digits.
constexpr std::size_t USER_ID_BYTES = 8;

} // namespace

std::string SocialDesk::photo() {
    return Files::read(Files::besideProgram("assets/sprites/social/test_account.png")).value_or("");
}

std::string SocialDesk::signatureOf(const Settings& settings, std::string_view user) {
    // Throws when the key is missing or empty in config/server.json.
    return Crypto::sign(user, settings.secret(SOCIAL_TOKEN_KEY));
}

std::string SocialDesk::createAccount(const Settings& settings, std::string_view request) {
    const auto asked = JSONType::parse(request).toObject();
    // A request that is not a JSON object gets an empty provider and so the same refusal as an
    // unknown one.
    const std::string provider = asked ? asked->getString("provider", "") : "";
    if (provider != "facebook" && provider != "apple") {
        throw Refusal("No such provider");
    }
    const std::string user = Strings::toHex(SecureRandom::bytes(USER_ID_BYTES));
    return JSONObject{{"userId", user}, {"token", signatureOf(settings, user)}}.ToString();
}

} // namespace server
