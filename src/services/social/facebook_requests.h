/*
 * Declares the request service that sends through the social network and recognises its own object
 * requests among the pending ones. Sending and reading share one payload format and one key, both
 * kept private here.
 */
#pragma once

#include "services/social/social.h"

/// The social network's app requests. One that asks for or sends an object names it in an
/// enciphered payload.
class FacebookRequests : public SocialRequests {
public:
    explicit FacebookRequests(std::string payloadSalt) : payloadSalt_(std::move(payloadSalt)) {}

    Task<bool> sendTurnRequest(std::string message, Ids ids) override;
    Task<bool> askForObject(std::string message, Ids ids, std::string objectId) override;
    Task<bool> sendObject(std::string message, Ids ids, std::string objectId) override;
    Task<bool> inviteFriends(std::string message, Ids ids) override;
    Task<std::vector<Request>> getPendingRequests() override;
    Task<std::vector<ObjectRequest>> getPendingRequestsWithPayload() override;
    Task<bool> deleteRequests(std::vector<Request> requests) override;

private:
    std::string getApplicationKey() const;
    std::string encodePayload(std::string_view type, const std::string& objectId) const;
    // Gives nothing for a request without a valid payload, which is how plain requests are
    // filtered out.
    std::optional<ObjectRequest> readObjectRequest(const Request& request) const;

    std::string payloadSalt_;
};
