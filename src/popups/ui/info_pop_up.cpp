/*
 * Fills its labels once, at creation, from the game's configuration, the current player and the
 * active subscriptions, and hands both button taps to the terms-of-service pop-up's handlers. No
 * later change of this data reaches the labels while the pop-up is open.
 */
#include "popups/ui/info_pop_up.h"

#include "app/config/game_config.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "platform/base/log.h"
#include "popups/ui/terms_of_service.h"
#include "services/store/subscriptions_core_manager.h"

REGISTER_COMPONENT(InfoPopUp);

namespace {

// Gives a line for each active subscription, with its end converted to the device's date. An empty
// result means that none is active, and a sentence saying so takes its place.
std::string describeSubscriptions() {
    std::string lines;
    for (const auto& active : SubscriptionsCoreManager::Instance().getActiveSubscriptions()) {
        lines += Translation::_(
                     "ID: {id}. Valid until {date}",
                     {{"id", active.subscriptionId},
                      {"date", TimeUtilsMS::getGeneralString(active.validUntil.toDeviceDate())}}) +
                 "\n";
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

    labelRightReserved_->setText(Translation::_("{game}™ All Rights Reserved.",
                                                {{"game", std::string(GameConfig::GameName)}}));
    labelGameVersion_->setText(
        Translation::_("Your game version: {version}", {{"version", GameConfig::GameVersion()}}));

    const std::string displayId = Api::Instance().currentPlayer()->displayId;
    // A player without an id gets no label, rather than a heading with nothing under it.
    labelPlayerID_->setActive(!displayId.empty());
    labelPlayerID_->setText(Translation::_("Your player identifier:\n{id}", {{"id", displayId}}));

    labelSubscriptionInfo_->setText(describeSubscriptions());
    // The log gets the manager's own debug text, apart from what the label shows.
    Log::info("ALL SUBSCRIPTIONS\n{}",
              SubscriptionsCoreManager::Instance().getSubscriptionsDebugInfo());
}
