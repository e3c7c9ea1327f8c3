#pragma once

#include "platform/base/task.h"
#include "services/social/social_auth_data.h"

/// Trades Apple's short-lived identity token for log-in data that lasts.
class IAppleTokenExchange {
public:
    virtual ~IAppleTokenExchange() = default;

    virtual Task<OptionalAuthData> exchangeAppleLogInTemporaryToken(SocialAuthData temporary) = 0;
};
