/*
 * Raises a price with each purchase and lets it fall again as time passes. The steps live in the
 * player's record: methods read a copy through `stored`, change it, and queue it whole through
 * `save`. The manager itself holds only the time each price takes to return to its start, counted
 * from the last purchase. `updateProgressivePrices` has to run before a price is read, since
 * reading applies no fall.
 */
#include "economy/boosters/progressive_prices_manager.h"

#include "app/config/game_region.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "core/text/time_utils.h"
#include "economy/boosters/player_progressive_prices.h"
#include "platform/base/arithmetic.h"

#include <algorithm>

namespace {

/// The share of the basic price that each step adds.
constexpr float STEP = GameRegionConfig::currentRegionType == GameRegionType::ChinaIOS ? 0 : 0.2f;
// With a step of 0.2 the price tops out at 1 + 0.2 * 5, twice the basic one.
constexpr int MAX_LEVEL = 5;
constexpr std::int64_t INTERVAL = TimeUtilsMS::hours(4);

class UpdateProgressivePriceAction : public PendingAction {
public:
    explicit UpdateProgressivePriceAction(ProgressivePrices record) : record_(std::move(record)) {}

    std::string_view actionId() const override { return "economics.progressivePrice.update"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"progressivePrices", record_}}; }
    void updatePlayer(Player& player) override {
        player.coreData.playerProgressivePrice->createNewOrUpdate(record_);
    }

private:
    ProgressivePrices record_;
};

std::optional<ProgressivePrices> stored(const std::string& priceId) {
    const Ref<Player> player = Api::Instance().currentPlayer();
    return player->coreData.playerProgressivePrice->getProgressivePrice(priceId);
}

void save(ProgressivePrices record) {
    ApiPendingActions::Instance().addAction(
        makeRef<UpdateProgressivePriceAction>(std::move(record)));
}

} // namespace

void ProgressivePricesManager::init() {
    for (const char* id : {DUPLICATE_BOOSTER_PURCHASE_ID, SPLIT_BOOSTER_PURCHASE_ID,
                           SUPERCHARGER_BOOSTER_PURCHASE_ID}) {
        // Only missing ids get a record, starting at step 0, so progress already stored survives.
        if (!stored(id)) {
            save({.progressiveId = id});
        }
    }
}

void ProgressivePricesManager::updateProgressivePrices(const std::string& priceId) {
    auto record = stored(priceId);
    // Without a purchase time there is nothing to count from, and without a valid clock the time
    // passed is unknown, so the step stays as it is.
    if (!record || !record->lastUsageTime.isTimeSet() || !BackendTime::isTimeValid()) {
        return;
    }
    std::int64_t& refreshMaxTime = refreshMaxTime_[priceId];
    // Zero means that no span is held for this price yet, so it is worked out from the stored
    // step.
    if (refreshMaxTime == 0) {
        refreshMaxTime = INTERVAL * record->currentStep;
    }
    const std::int64_t remaining =
        (record->lastUsageTime + refreshMaxTime).timeSince(BackendTime::Now());
    // Each interval begun counts as a whole step. After a purchase that reached step 3 the span is
    // 12 hours; 5 hours later 7 remain, 7 / 4 gives 1, and adding 1 leaves step 2. Once nothing
    // remains the step is 0.
    const int stepByTime = remaining < 1 ? 0 : static_cast<int>(remaining / INTERVAL) + 1;
    // In the very millisecond of a purchase that comes to one step more than was reached.
    if (stepByTime < record->currentStep) {
        record->currentStep = stepByTime;
        save(*record);
    }
}

int ProgressivePricesManager::getProgressivePrice(const std::string& priceId,
                                                  int basicPrice) const {
    const auto record = stored(priceId);
    const auto step = static_cast<float>(record ? record->currentStep : 0);
    // A basic price of 50 at step 3 becomes 1.6 * 50 = 80. A missing record counts as step 0.
    return Math::roundToInt((1 + STEP * step) * static_cast<float>(basicPrice));
}

void ProgressivePricesManager::buyProgressiveElement(const std::string& priceId) {
    auto record = stored(priceId);
    if (!record) {
        return;
    }
    record->currentStep = std::min(record->currentStep + 1, MAX_LEVEL);
    record->lastUsageTime = BackendTime::BackendNow();
    // Overwrites the older span, because `updateProgressivePrices` fills in only a zero one.
    // Reaching step 2 sets 8 hours, and at the top step a further purchase starts the full 20
    // hours again.
    refreshMaxTime_.set(priceId, INTERVAL * record->currentStep);
    save(*record);
}
