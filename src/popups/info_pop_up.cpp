/*
 * Fills a pop-up with legal links, the game version, the player's identifier and the active
 * subscriptions. `createPopUp` hands the opening to `openPopUp`, and `onCreated` then sets the
 * texts. They are read once there, so a later change of the player or the subscriptions does not
 * reach the labels through this code.
 */
#include "popups/info_pop_up.h"

#include "app/config/game_config.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "platform/base/log.h"
#include "popups/terms_of_service.h"
#include "services/store/subscriptions_core_manager.h"

REGISTER_COMPONENT(InfoPopUp);

namespace {

// Builds one line for each active subscription, with its end in the device's date. No lines at all
// means no subscription, and a translated sentence takes their place.
std::string describeSubscriptions() {
    std::string lines;
    for (const auto& active : SubscriptionsCoreManager::Instance().getActiveSubscriptions()) {
        lines +=
            fmt::format("ID: {0}. {1} {2}\n", active.subscriptionId, Translation::_("Valid until"),
                        TimeUtilsMS::getGeneralString(active.validUntil.toDeviceDate()));
    }
    return lines.empty() ? Translation::_("You don't have active subscriptions") : lines;
}

} // namespace

void InfoPopUp::createPopUp(GameScene& parent, Callback<void(InfoPopUp&)> callback,
                            CallbackVoid onDropped) {
    openPopUp<InfoPopUp>(parent, "InfoPopUp", std::move(callback), std::move(onDropped));
}

void InfoPopUp::onCreated() {
    privacyPolicyButton_->signalOnClick().AddListener(this,
                                                      &TermsOfServicePopUp::onPrivacyPolicyClick);
    termsOfUseButton_->signalOnClick().AddListener(this,
                                                   &TermsOfServicePopUp::onTermsOfServiceClick);

    labelRightReserved_->setText(
        fmt::format("{}™ {}", GameConfig::GameName, Translation::_("All Rights Reserved.")));
    labelGameVersion_->setText(Translation::_("Your game version:") + " " +
                               GameConfig::GameVersion());

    // Needs a current player, as the result is used without a check for null.
    const std::string displayId = Api::Instance().currentPlayer()->displayId;
    // Without an identifier the whole label is switched off, or its heading would stand there
    // alone.
    labelPlayerID_->setActive(!displayId.empty());
    labelPlayerID_->setText(Translation::_("Your player identifier:") + "\n" + displayId);

    labelSubscriptionInfo_->setText(describeSubscriptions());
    Log::info("ALL SUBSCRIPTIONS\n{}",
              SubscriptionsCoreManager::Instance().getSubscriptionsDebugInfo());
}
