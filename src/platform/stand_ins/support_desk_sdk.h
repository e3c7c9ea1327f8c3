#pragma once

#include "platform/base/task.h"

#include <string>

/// Stands in for the support desk, whose site has a help centre and takes no tickets.
namespace SupportDeskSdk {

struct Request {
    std::string siteUrl;
    std::string appId;
    std::string clientId;
    std::string language;
};

struct Response {
    /// Empty on success.
    std::string errorReason;
    bool isHelpCenterEnabled = false;
};

/// Asks the site for its settings.
Task<Response> initialize(Request request);

} // namespace SupportDeskSdk
