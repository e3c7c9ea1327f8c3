/*
 * Pays out crystals for a watched video. A tap on the button starts a coroutine that shows the
 * video, adds the crystals to the wallet and then flies them from the label. If the video does not
 * end in success, nothing is added.
 */
#include "popups/store/ui/unlimited_crystals_for_rv.h"

#include "app/config/remote_defaults.h"
#include "app/prizes/prize_flights.h"
#include "backend/pending/pending_action.h"
#include "economy/ads/video_ads.h"
#include "economy/rewards/transaction_items.h"
#include "economy/wallet/wallet_managers.h"

#include <fmt/core.h>

REGISTER_COMPONENT(UnlimitedCrystalsForRV);

int UnlimitedCrystalsForRV::crystalsPerWatch() {
    return RemoteDefaults::getInt("unlimitedCrystals", "crystalsPerWatch");
}

void UnlimitedCrystalsForRV::init(const CurrentEvent& eventInfo) {
    countLabel_->setText(std::to_string(crystalsPerWatch()));
    videoButton_->signalOnClick.AddListener(this,
                                            [this, eventInfo] { handleVideoWatch(eventInfo); });
}

// `eventInfo` is taken by value, since the coroutine still needs it after the video.
Task<void> UnlimitedCrystalsForRV::handleVideoWatch(CurrentEvent eventInfo) {
    // Read once, so that the referrer, the wallet and the flight agree even if the setting changes
    // during the video.
    const int amount = crystalsPerWatch();
    const auto referrer = GameRewardedVideo::createReferer(
        VideoAdReferrer::Crystals, fmt::format("unlimited-rv-ctystals-{}", amount),
        TransactionBenefit::crystalsBenefit(amount), eventInfo);
    if (!co_await GameRewardedVideo::Viewer().showVideoAsync(referrer)) {
        co_return;
    }
    // The crystals are added before the flight, so the reward does not depend on the animation
    // finishing.
    CrystalsManager::Instance().addCrystals(
        amount, RefererCategory::CrystalsForVideo, GameEconomyAnalyticsType::Standalone, eventInfo,
        "unlimited.crystals.rv", PendingActionMode::SaveImmediately);
    co_await PrizeDestinations::startAnimation(makeRef<CrystalsTransactionItem>(amount),
                                               {.originPosition = countLabel_->worldPosition()});
}
