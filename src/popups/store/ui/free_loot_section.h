/*
 * Declares the section of the store that gives loot for watched videos. The section is handed its
 * host through `init`, and an offer widget passes out the click signal of its own video button
 * instead of acting on the click itself.
 */
#pragma once

#include "app/widgets/backward_timer.h"
#include "board/ui/merge_item_info_button.h"
#include "framework/ads/rewarded_video_button.h"
#include "platform/base/weak.h"
#include "platform/ui/widgets.h"
#include "popups/store/daily_rewarded_video_manager.h"
#include "popups/store/ui/store_host.h"

/// One offer of free loot.
class FreeLootOfferWidget : public Component {
public:
    void updateOfferWidget(const RewardedVideoOffer& offer);
    SpriteWidget& itemLogoWidget() const { return *itemLogo_; }
    SignalVoid& signalOnWatchClick() const { return watchVideoButton_->signalOnClick; }

private:
    Child<SpriteWidget> itemLogo_{this, "itemLogo"};
    Child<Label> quantityLabel_{this, "quantity"};
    Child<RewardedVideoButton> watchVideoButton_{this};
    Child<MergeItemInfoButton> infoButton_{this};
    Child<StateLayout> offerAvailableLayout_{this};
};

/// The offers that cost a video, with the time until they are renewed.
class FreeLootSection : public Component {
public:
    void init(IStoreHost& store);

private:
    void updateFreeLootOffers();
    Task<void> onFreeLootButtonClick(int offerIndex);

    Child<BackwardTimer> timer_{this};
    // Held weakly, so the section does not prolong the life of its host; a click task that
    // outlasts the store must test this before it uses it.
    Weak<IStoreHost> store_;
    std::vector<Ref<FreeLootOfferWidget>> widgets_;
};
