/*
 * Answers a request for settings one frame later, with an error if the site, app or client id is
 * empty.
 */
#include "platform/stand_ins/support_desk_sdk.h"

#include "platform/base/main_loop.h"
#include "platform/stand_ins/stand_ins.h"

Task<SupportDeskSdk::Response> SupportDeskSdk::initialize(Request request) {
    co_await nextFrame();
    if (request.siteUrl.empty() || request.appId.empty() || request.clientId.empty()) {
        co_return Response{.errorReason = "The support desk is not configured"};
    }
    // No sheet is shown here, so "ask" counts as success.
    if (StandIns::answer("support") == "fail") {
        co_return Response{.errorReason = "The support desk cannot be reached"};
    }
    co_return Response{.isHelpCenterEnabled = true};
}
