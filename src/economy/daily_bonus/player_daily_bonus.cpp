/*
 * Counts the wheel's spins by how they were paid for, and moves the counters and their date to and
 * from JSON. Both directions must use the same keys, or a counter would be lost between saving and
 * loading.
 */
#include "economy/daily_bonus/player_daily_bonus.h"

#include "backend/player/section_definition.h"
#include "core/json/json.h"

void PlayerDailyBonus::incrementSpinByType(PurchaseType purchaseType) {
    // Each comparison adds 1 or 0, so a purchase type other than these four changes no counter.
    crystalsSpins += purchaseType == PurchaseType::Crystals;
    videoSpins += purchaseType == PurchaseType::RewardedVideo;
    freeSpins += purchaseType == PurchaseType::Free;
    coinsSpins += purchaseType == PurchaseType::Coins;
}

JSONObject PlayerDailyBonus::toJSON() const {
    return {{"lastDailyBonus", lastDailyBonus},
            {"crystalsSpins", crystalsSpins},
            {"videoSpins", videoSpins},
            {"freeSpins", freeSpins},
            {"coinsSpins", coinsSpins}};
}

void PlayerDailyBonus::fromJSON(const JSONObject& json) {
    json.read("lastDailyBonus", lastDailyBonus)
        .read("crystalsSpins", crystalsSpins)
        .read("videoSpins", videoSpins)
        .read("freeSpins", freeSpins)
        .read("coinsSpins", coinsSpins);
}

template class Section<PlayerDailyBonus>;
