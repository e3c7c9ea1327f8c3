#pragma once

#include "core/callbacks/callbacks.h"
#include "economy/rewards/transaction_benefit.h"
#include "framework/bootstrap/payment_product_id.h"
#include "framework/time/backend_time.h"
#include "platform/base/named_enum.h"
#include "platform/base/object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// A season's kind, and the look of its Gold pass ticket.
NAMED_ENUM(BattlePassType, SeasonPass, SeasonPass5, SeasonPass6, SeasonPass7, SeasonPass8,
           SeasonPass9);
NAMED_ENUM(BattlePassPrizeType, Stage, Milestone);
/// Why a season's route runs.
NAMED_ENUM(MergeBattlePassRoutePlacement, OnSceneOpen, OnStickerClick, OnTimeUp, OnEventStart);

/// One reward that the player may choose on a milestone stage.
struct BattlePassMilestoneVariantInfo {
    TransactionBenefit reward;
    /// Only with the Gold pass.
    bool isRoyal = false;
};

/// One stage of a season's table.
struct BattlePassRewardsInfo {
    /// The row's 0-based position.
    int stage = 0;
    /// On top of the previous stage's.
    int pointsRequired = 0;
    TransactionBenefit rewardPassFree;
    TransactionBenefit rewardPassRoyal;
    /// None on an ordinary stage.
    std::optional<std::vector<BattlePassMilestoneVariantInfo>> milestoneVariants;

    bool isMilestone() const { return milestoneVariants && !milestoneVariants->empty(); }
};

/// What makes one season of the calendar. The window may be moved by the remote configuration.
struct BattlePassSeasonDefinition {
    /// From 1 to 9.
    int number = 0;
    std::string eventId;
    CivilTime windowStart;
    /// The season may start only before it.
    CivilTime windowFinish;
    std::int64_t duration = 0;
    /// The line of the entry "battlePass" that switches the season off.
    std::string disablingLine;
    PaymentProductId paymentProduct;
    BattlePassType royalTicketType = BattlePassType::SeasonPass;
};

/// One season: its id, its length, its stages, its prizes and its Gold pass.
class BattlePassSeason : public Object {
public:
    explicit BattlePassSeason(BattlePassSeasonDefinition definition);

    const std::string& battlePassId() const { return definition_.eventId; }
    std::string battlePassDisplayName() const;
    /// The sticker's template among the season pass buttons.
    std::string battlePassButtonTemplate() const { return "SeasonPass"; }
    std::int64_t battlePassDuration() const { return definition_.duration; }
    /// Built once; every row's `stage` is its position.
    const std::vector<BattlePassRewardsInfo>& getPrizesList() const { return prizes_; }
    /// New values on every call.
    std::vector<TransactionBenefit> getGrandPrizeItems() const;
    TransactionBenefit getDailyPrizeItems() const;
    BattlePassType battlePassType() const { return BattlePassType::SeasonPass; }
    BattlePassType battlePassRoyalTicketType() const { return definition_.royalTicketType; }
    const PaymentProductId& paymentProduct() const { return definition_.paymentProduct; }
    int seasonNumber() const { return definition_.number; }
    /// Runs the season's own route for that reason; the callback when its last pop-up is gone.
    /// Defined beside the route, with the screens.
    void startBattlePassRoute(MergeBattlePassRoutePlacement placement, CallbackVoid callback) const;

private:
    BattlePassSeasonDefinition definition_;
    std::vector<BattlePassRewardsInfo> prizes_;
};

/// Tells when a season may start, and makes its object.
class BattlePassSeasonFactory {
public:
    /// The entry of the remote configuration that holds the seasons' switches and windows.
    static constexpr std::string_view RC_KEY = "battlePass";
    static constexpr int MIN_PLAYER_LEVEL = 4;

    explicit BattlePassSeasonFactory(BattlePassSeasonDefinition definition);

    /// From 1 to 9, one for each factory.
    int seasonNumber() const { return definition_.number; }
    /// The remote id when there is one, else the built-in id.
    std::string battlePassId() const;
    Ref<BattlePassSeason> getBattlePassEvent() const;
    /// Inclusive: local midnight of the first day.
    BackendTime startBattlePassMinDate() const;
    /// Exclusive.
    BackendTime battlePassFinishDate() const;
    /// Off only while the remote switch says so.
    bool isFeatureEnabled() const;
    bool canStart() const;

private:
    /// The built-in definition with what the remote configuration sets for this season.
    BattlePassSeasonDefinition current() const;

    BattlePassSeasonDefinition definition_;
};

/// The nine seasons, in the order in which they are tried.
std::vector<BattlePassSeasonFactory> makeBattlePassFactories();
