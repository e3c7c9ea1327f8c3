/*
 * Sends app requests through the network's SDK and reads back those that wait for the player. An
 * object request carries a small JSON text, enciphered with a key made from the app's ID and the
 * salt, behind a plain prefix. Reading reverses this: pending requests are fetched first, then
 * those whose payload has the prefix, deciphers and names a known type are kept. Requests stay
 * pending until deleteRequests removes them.
 */
#include "services/social/facebook_requests.h"

#include "core/codec/crypto.h"
#include "platform/stand_ins/social_sdks.h"

#include <fmt/core.h>

namespace {

using SocialNetworkSdk::HttpMethod;

constexpr int MAX_RECIPIENTS = 50;
constexpr std::string_view PAYLOAD_PREFIX = "PL:";
// Three characters of prefix and at least three of enciphered text.
constexpr std::size_t MIN_PAYLOAD_LENGTH = 6;

// Keeps the first 50 ids in their order: of 60, the last ten are left out, while a shorter list
// stays as it is.
SocialRequests::Ids prepareIds(SocialRequests::Ids ids) {
    ids.resize(std::min<std::size_t>(ids.size(), MAX_RECIPIENTS));
    return ids;
}

Task<bool> sendWithPayload(std::string message, SocialRequests::Ids ids, std::string payload) {
    return SocialNetworkSdk::appRequest({.message = std::move(message),
                                         .recipients = prepareIds(std::move(ids)),
                                         .maxRecipients = MAX_RECIPIENTS,
                                         .data = std::move(payload),
                                         .title = ""});
}

// A request that names no sender yields nothing and is left out of the pending list.
std::optional<SocialRequests::Request> readFBRequest(const JSONObject& json) {
    const std::optional<JSONObject> from = json.getObject("from");
    if (!from) {
        return std::nullopt;
    }
    SocialFriend sender{.id = from->getString("id", ""), .name = from->getString("name", "")};
    sender.firstName = sender.firstNameFromName();
    // The picture's address is built from the sender's id alone, which saves a query for each
    // sender.
    sender.photo = fmt::format("{}/{}/picture?type=large&width=150&height=150",
                               SocialNetworkSdk::GRAPH_URL, sender.id);
    return SocialRequests::Request{json.getString("id", ""), sender, json.getString("data")};
}

// Without an access token this answers false and makes no call.
Task<bool> deleteRequest(std::string id) {
    if (!SocialNetworkSdk::currentAccessToken()) {
        co_return false;
    }
    co_return (co_await SocialNetworkSdk::api(HttpMethod::Delete, "/" + id)).error.empty();
}

} // namespace

// The empty data keeps such a request out of getPendingRequestsWithPayload, though
// getPendingRequests still lists it.
Task<bool> FacebookRequests::sendTurnRequest(std::string message, Ids ids) {
    return SocialNetworkSdk::appRequest({.message = std::move(message),
                                         .recipients = prepareIds(std::move(ids)),
                                         .actionType = "TURN",
                                         .data = "",
                                         .title = ""});
}

// The words "ask" here and "send" below are what readObjectRequest accepts, so they must change
// together.
Task<bool> FacebookRequests::askForObject(std::string message, Ids ids, std::string objectId) {
    return sendWithPayload(std::move(message), std::move(ids), encodePayload("ask", objectId));
}

Task<bool> FacebookRequests::sendObject(std::string message, Ids ids, std::string objectId) {
    return sendWithPayload(std::move(message), std::move(ids), encodePayload("send", objectId));
}

Task<bool> FacebookRequests::inviteFriends(std::string message, Ids ids) {
    return SocialNetworkSdk::appRequest({.message = std::move(message),
                                         .recipients = prepareIds(std::move(ids)),
                                         .maxRecipients = MAX_RECIPIENTS});
}

Task<std::vector<SocialRequests::Request>> FacebookRequests::getPendingRequests() {
    std::vector<Request> requests;
    if (!SocialNetworkSdk::currentAccessToken()) {
        co_return requests;
    }
    // One call fetches at most 50 requests; further ones can show up once these are deleted.
    const auto result =
        co_await SocialNetworkSdk::api(HttpMethod::Get, "/me/apprequests", {{"limit", "50"}});
    // A failed call gives an empty list, which the caller cannot tell from having no requests.
    if (!result.error.empty()) {
        co_return requests;
    }
    for (const JSONType& element : result.body.get<JSONArray>("data")) {
        if (std::optional<Request> request = readFBRequest(element.as<JSONObject>())) {
            requests.push_back(std::move(*request));
        }
    }
    co_return requests;
}

Task<std::vector<SocialRequests::ObjectRequest>> FacebookRequests::getPendingRequestsWithPayload() {
    const std::vector<Request> requests = co_await getPendingRequests();
    std::vector<ObjectRequest> withObjects;
    for (const Request& request : requests) {
        if (std::optional<ObjectRequest> withObject = readObjectRequest(request)) {
            withObjects.push_back(std::move(*withObject));
        }
    }
    co_return withObjects;
}

// Deletes one after another and goes on after a failure. An empty list ends with true.
Task<bool> FacebookRequests::deleteRequests(std::vector<Request> requests) {
    bool areAllDeleted = true;
    for (const Request& request : requests) {
        if (!co_await deleteRequest(request.id)) {
            areAllDeleted = false;
        }
    }
    co_return areAllDeleted;
}

// Sender and receiver each compute the key, so a payload is readable only where the app's ID and
// the salt are both the same.
std::string FacebookRequests::getApplicationKey() const {
    return Crypto::hash64(std::string(SocialNetworkSdk::APP_ID) + payloadSalt_);
}

// For "ask" and object "42", the JSON holds type "ask" and object "42"; its enciphered form
// follows "PL:". The prefix stays plain so that the reader can recognise a payload before
// deciphering it.
std::string FacebookRequests::encodePayload(std::string_view type,
                                            const std::string& objectId) const {
    const JSONObject payload{{"type", type}, {"object", objectId}};
    return std::string(PAYLOAD_PREFIX) + Crypto::encode(payload.ToString(), getApplicationKey());
}

std::optional<SocialRequests::ObjectRequest>
FacebookRequests::readObjectRequest(const Request& request) const {
    const std::string payload = request.payload.value_or("");
    // Rejects foreign or absent data before any deciphering: "PL:ab" has five characters and is
    // too short.
    if (payload.size() < MIN_PAYLOAD_LENGTH || !payload.starts_with(PAYLOAD_PREFIX)) {
        return std::nullopt;
    }
    const auto text = Crypto::decode(payload.substr(PAYLOAD_PREFIX.size()), getApplicationKey());
    // A text that cannot be deciphered becomes an empty object, which has no "object" and so ends
    // as nothing below.
    const JSONObject json(text.value_or("{}"));
    const std::string type = json.getString("type", "");
    const std::optional<std::string> objectId = json.getString("object");
    if (!objectId || (type != "ask" && type != "send")) {
        return std::nullopt;
    }
    return ObjectRequest{request, *objectId, type == "send" ? RequestMode::Send : RequestMode::Ask};
}
