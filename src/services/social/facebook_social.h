#pragma once

#include "services/social/social.h"

struct FacebookParams {
    std::vector<std::string> permissions = {"public_profile", "user_friends"};
    // Sizes and limits go into the network's requests as they stand.
    std::string friendPhotoSize = "64";
    std::string invitablePhotoSize = "64";
    std::string friendsMax = "50";
    std::string invitableFriendsMax = "500";
    /// Part of the key of a request's payload, so the same in all builds that exchange requests.
    std::string payloadSalt;
};

/// The four social services over the social network's SDK.
class FacebookSocial : public Social {
public:
    explicit FacebookSocial(FacebookParams params) : params_(std::move(params)) {}

    Ref<SocialAuthenticate> getAuthenticate() const override;
    Ref<SocialFriends> getFriends() const override;
    Ref<SocialRequests> getRequests() const override;
    Ref<SocialShare> getShare() const override;
    std::string getSocialIdPrefix() const override { return "fb"; }

private:
    FacebookParams params_;
};
