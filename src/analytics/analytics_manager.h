#pragma once

#include "analytics/analytics_types.h"
#include "app/scenes/in_game_event_info.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "framework/time/backend_time.h"
#include "services/analytics/statistics_parameters.h"

#include <utility>
#include <vector>

class AccumulatedUserInfo;
class IGamePurchase;
class IMapTask;
class INativeProduct;
class ITask;
class InAppProduct;
class InAppSubscription;
class Player;
struct BubbleInfo;
struct InterstitialVideoAnalyticsParameters;
struct MergeItem;
struct PaymentBriefInfo;
struct PaymentProductId;
struct PurchaseReferer;
struct RewardedVideoAnalyticsParameters;
struct SegmentDefinition;
struct SegmentInfo;
struct TransactionBenefit;

enum class Booster;
enum class DailyBonusSector;
enum class MergeConsumableSource;
enum class PaymentCurrency;
enum class PendingActionMode;
enum class RefererCategory;
enum class VideoAdAnalyticsEvent;

/// Where a tutorial stands.
struct TutorialReport {
    std::string tutorialId;
    bool isBlockingTutorial = false;
    int progressId = 0;
    BackendTime startTime;
};

/// A friend, and how many the player has in all.
struct FriendReport {
    std::string id;
    std::string displayName;
    int friendsTotal = 0;
};

/// The game's analytics layer: one operation for each thing that happens, which keeps the player's
/// counters and sends its events. Until `init` has run nothing is counted.
class AnalyticsManager : public AsyncManager<AnalyticsManager> {
public:
    Routine init() override;
    bool isInit() const { return isInit_; }
    Subject<> onUserInfoInitialized;

    /// The counters; empty until the layer has started. Every reply of the server replaces them.
    Ref<AccumulatedUserInfo> userInfo() const;
    /// The same, or the player record's before the layer has started.
    Ref<AccumulatedUserInfo> getUserInfo() const;
    void saveUser(PendingActionMode mode);
    /// Starts the counters afresh.
    void reset();
    int getTodayWatchedRewardedVideos() const;
    void saveRewardedVideoImpression();

    /// Switches reporting off, or on again, for good. The counters go on regardless.
    void setNotAnalytics(bool value);
    static bool isNotAnalytics();
    /// A milestone for the attribution service, which the other services hear of too.
    void logAttributionEvent(const std::string& name, const StatisticsParameters& parameters = {});
    void setCustomValue(UserCustomValueKey key, int value);
    void addBasicTotals(StatisticsParameters& parameters) const;
    static RefererCategory getReferer(MergeConsumableSource source);

    // Money and currencies
    void logRealMoneyPaymentInitiated(const PaymentBriefInfo& paymentInfo,
                                      const InAppProduct& product, RefererCategory referer,
                                      const std::string& refererId);
    void logRealMoneyPaymentCancel(const PaymentBriefInfo& paymentInfo, const InAppProduct& product,
                                   RefererCategory referer, const std::string& refererId);
    void logRealMoneyPayment(const PaymentBriefInfo& paymentInfo, const InAppProduct& product,
                             const Ref<INativeProduct>& storeTransaction, RefererCategory referer,
                             const std::string& refererId, const CurrentEvent& currentEvent);
    void logRealMoneySubscriptionRenewal(const InAppSubscription& subscription,
                                         const Ref<INativeProduct>& storeTransaction);
    void logSalePurchase(const std::string& saleId, const PaymentProductId& purchaseId);
    void logOfferState(const std::string& offerId, const PaymentProductId& purchaseId,
                       OfferState state, OfferReferrer referrer);
    void logProductPurchase(GameEconomyType type, const IGamePurchase& product,
                            RefererCategory referer, const CurrentEvent& currentEvent);
    void logInnerCurrencyUsage(const std::string& productId,
                               const std::optional<TransactionBenefit>& prize, int priceAmount,
                               PaymentCurrency currency, const PurchaseReferer& referer,
                               const CurrentEvent& currentEvent);
    void logGameEconomyEvent(GameEconomyAnalyticsType analyticsType, GameEconomyType type,
                             PaymentCurrency currency, int amount, RefererCategory referer,
                             const CurrentEvent& currentEvent,
                             const std::optional<std::string>& productId);

    // The board
    void logMergeItem(const MergeItem& item, const CurrentEvent& currentEvent);
    void logProduceItem(const MergeItem& item);
    void logBoosterUsage(const MergeItem& item, Booster booster, const CurrentEvent& currentEvent);
    void logMergeItemSpeedUp(const MergeItem& item, int crystalsPrice,
                             const CurrentEvent& currentEvent);
    void logMergeItemSell(const MergeItem& item, int sellPrice, const CurrentEvent& currentEvent);
    void logMergeItemUndoSell(const MergeItem& item, int sellPrice,
                              const CurrentEvent& currentEvent);
    void logOpenItemInfo(const MergeItem& item, const CurrentEvent& currentEvent);
    void logBubbleAction(BubbleAction action, const BubbleInfo& bubbleInfo);
    void logInventorySlotPurchase(int newSlotsCount, int price, const CurrentEvent& currentEvent);

    // Tasks and levels
    void logOpenTaskPopUp(int tasks, int canDoTasks);
    void logCloseTaskPopUp(int tasks, int canDoTasks);
    void logStartTask(const ITask& task);
    void logFinishTask(const std::string& tableId, const ITask& task,
                       const CurrentEvent& currentEvent);
    void logUnlockTask(const ITask& task, const CurrentEvent& currentEvent);
    void logCantFinishTask(const CurrentEvent& currentEvent);
    void logExperienceLevelUp(int newLevel, const std::optional<TransactionBenefit>& prize);
    void logExperienceOverflow(BackendTime time, int level);

    // Tutorials, dialogs and decor
    void logTutorial(const std::string& name);
    void logTutorialStart(const TutorialReport& progress);
    void logTutorialStep(const TutorialReport& progress);
    void logTutorialFinish(const TutorialReport& progress);
    void logStartDialog(const ITask& task, const std::string& dialogId);
    void logFinishDialog(const ITask& task, const std::string& dialogId);
    void logSkipDialog(const ITask& task, const std::string& phraseText,
                       const std::string& phraseHero);
    void logChooseDecor(const std::string& episodeId, const IMapTask& task, int serverId,
                        PurchaseType purchaseType, int amount);

    // Friends
    void logFriendVisit(const FriendReport& visited, bool isRandom);
    void logFriendRequestSend(const FriendReport& recipient, const std::string& requestType);
    void logFriendAccepted(const FriendReport& accepted);
    void logSocialInvite(const std::string& placement);
    void logSocialEvent(SocialAnalyticsEvents socialEvent);
    void logInviteFriendsAction(InviteReferrer referrer, InviteType type);
    void logSocialLogIn();
    /// Mode 0 is the player's own name.
    void logNameChange(int mode, const std::string& newName);

    // Live events
    void logInGameEventStart(const InGameEventInfo& eventInfo);
    void logGiftRushNewStep(const InGameEventInfo& eventInfo, int playerCheck, int currentStep);
    void logGiftRushCollectAllRewards(const InGameEventInfo& eventInfo, int playerCheck);
    /// `order` counts a stage or a milestone from 1.
    void logBattlePassCompleted(const std::string& seasonId, bool isMilestone, int order,
                                bool isRoyal);
    void logFinishedEnergyLottery(BackendTime startTime, int scratchedTickets,
                                  int totalEnergyPrize);
    void logDailyBonusSpin(PurchaseType purchaseType, DailyBonusSector sector);

    // Ads
    void logRewardedVideo(VideoAdAnalyticsEvent action,
                          const RewardedVideoAnalyticsParameters& parameters);
    void logInterstitialVideo(VideoAdAnalyticsEvent action,
                              const InterstitialVideoAnalyticsParameters& parameters);

    // Screens and segments
    void logOpenScene(const std::string& name);
    void logOpenEnergyPopUp();
    void logOpenGameStore(RefererCategory referer, const CurrentEvent& currentEvent);
    void logRateGameAction(RateType type);
    void logUserSegment(const SegmentDefinition& segmentDefinition, const SegmentInfo& info);

private:
    Task<void> migrateLegacyUserInfo();
    void onPlayerUpdated(const Player& player);
    void reportTotalGameplay();
    void logAppLogin();
    void reportRetentionDays();
    void rollOverToToday();
    static void refreshNoAnalytics();

    /// Raises a counter and saves it with the next frame; gives its new value.
    int count(int AccumulatedUserInfo::* counter, int amount = 1);
    /// Counters rise at every merge, and each save is announced to every listener of the record: so
    /// one save at the start of the next frame takes all that this one counted.
    void saveUserSoon();
    void countCurrency(GameEconomyType type, PaymentCurrency currency, int amount);
    void logVideoMilestones(int watched);
    /// Within a day of the player's creation.
    static bool isFirstDay();

    /// Those of the record that was seen last.
    Ref<AccumulatedUserInfo> userInfo_;
    BackendTime lastPlayerUpdate_;
    bool isInit_ = false;
    /// What was counted since the last save, for a record that arrives before the next.
    std::vector<std::pair<int AccumulatedUserInfo::*, int>> unsaved_;
};
