/*
 * Starts the support desk once per process and opens its pop-up on request. The loading task runs
 * the start routine, which records its progress in one shared process-wide state. Opening reads
 * that state and turns to the community page until the start has succeeded, so callers need not
 * wait for the task.
 */
#include "app/support/zendesk_help.h"

#include "app/config/game_config.h"
#include "app/config/game_features.h"
#include "app/scenes/pop_up.h"
#include "app/support/community_page.h"
#include "backend/player/api.h"
#include "core/loading/loading_task_v2.h"
#include "core/text/translation.h"
#include "core/util/is_package_installed.h"
#include "platform/base/log.h"
#include "platform/device/preferences.h"
#include "platform/stand_ins/support_desk_sdk.h"
#include "platform/ui/widgets.h"

namespace {

constexpr const char* ANONYMOUS_ID_KEY = "ZendeskAnonymousGuid";

struct SupportDesk {
    bool isStarted = false;
    bool isReady = false;
    bool isHelpCenterEnabled = false;
};

SupportDesk& desk() {
    return processWide<SupportDesk>();
}

Task<void> start(ZendeskConfig config) {
    if (desk().isStarted || !ZendeskHelp::isFeatureEnabled()) {
        co_return;
    }
    // Set before the wait below, so that a second run finds it even while the first is still
    // initializing. It is not reset on an error, so a failed start is not retried in this process.
    desk().isStarted = true;
    Preferences::setString(ANONYMOUS_ID_KEY, Api::Instance().currentPlayer()->fullId);
    const SupportDeskSdk::Response response = co_await SupportDeskSdk::initialize(
        {config.zendeskUrl, config.appId, config.clientId, Translation::language()});
    // Leaving here keeps isReady false, and open() goes on showing the community page.
    if (!response.errorReason.empty()) {
        Log::warning("[Zendesk] {}", response.errorReason);
        co_return;
    }
    desk().isHelpCenterEnabled = response.isHelpCenterEnabled;
    desk().isReady = true;
}

/// The support desk's screen.
class ZendeskScene : public NativePopUp {
    void onCreated() override {
        helpCenter_->setActive(desk().isHelpCenterEnabled);
        community_->clicked.add(this, &LikeMiniRoute::openGameGroup);
    }

    Child<Widget> helpCenter_{this, "helpCenter"};
    Child<Button> community_{this, "community"};
};

REGISTER_COMPONENT(ZendeskScene);

} // namespace

Ref<ILoadingTaskV2> ZendeskHelp::getLoadingTask(Config newConfig) {
    // The settings are copied into the task and again into the routine's own parameter, so they
    // outlive the caller while the routine is suspended.
    return LoadingTaskV2::create("Zendesk", [newConfig] { return start(newConfig); });
}

bool ZendeskHelp::isFeatureEnabled() {
    return GameFeatures::zendeskFeature();
}

bool ZendeskHelp::isReady() {
    return desk().isReady;
}

void ZendeskHelp::open() {
    if (isFeatureEnabled() && isReady()) {
        PopUp::openPopUp<ZendeskScene>(*GameScene::activeScene(), "SupportPopUp", {});
    } else {
        LikeMiniRoute::openGameGroup();
    }
}
