#pragma once

#include "economy/monetization/merge_monetization_status.h"
#include "economy/monetization/monetization_policy.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"

struct PlayerAttribution;
struct PlayerSegmentation;

enum class FlashSalePricing { Payer, NonPayer };

/// Places the player in a segment, and answers what ads and videos that player gets.
class MonetizationManager : public AsyncManager<MonetizationManager> {
public:
    static constexpr const char* BALANCE_ID_DISABLE_ADS = "disableAds";

    MonetizationManager();
    Routine init() override;

    /// Read anew from the remote configuration on every call.
    MonetizationPolicy policy() const;
    FlashSalePricing getFlashSalePricing() const;
    const PlayerSegmentation& playerSegmentation() const { return *playerSegmentation_; }
    void resetSegments();

    /// Whether to withhold videos from a player who has that many crystals, or who has paid.
    bool shouldReduceRVs(int minCrystals) const;
    bool allowRerlollMixerForRV() const;
    /// Whether today's limit of video speed-ups leaves room for one more.
    bool isRewardedVideoAllowed() const;

    /// Whether the player is spared interstitials, for now or for good.
    bool isAdsDisabled() const;
    bool canShowInterstitial() const;
    /// Only to a player who gets interstitials and has seen one; the route that offers it asks.
    bool canDisableAds() const;
    /// Whether removing the ads is on offer.
    const IBehaviorSubjectReadonly<bool>& allowDisableAds() const { return allowDisableAds_; }
    bool allowDisableAdsPurchase() const;
    /// Whether the ad-removal sale may start: once a player, in a launch after the one in which
    /// the first starter pack began, and once an interstitial has been seen.
    bool allowDisableAdsSalePurchase() const;
    void refreshDisableAds();

    /// The counters of this run and of today, which the bubble rules also write to.
    MergeMonetizationStatus& statusSession() { return statusSession_; }
    MergeMonetizationStatus& statusToday();
    void saveStatus();
    void logRewardedVideoSpeedUp();
    void logRewardedVideoBubble();

private:
    void onAttributionReady(const PlayerAttribution& attribution);
    void updateSegments();
    std::optional<std::string> findRewardedVideoSegment() const;
    const std::optional<std::string>& segment() const;

    Ref<PlayerSegmentation> playerSegmentation_;
    MergeMonetizationStatus statusSession_;
    BehaviorSubject<bool> allowDisableAds_;
};
