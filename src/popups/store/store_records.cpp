/*
 * Converts the two store records to and from JSON, so that they can be kept as sections of the
 * player's data.
 */
#include "popups/store/store_records.h"

#include "backend/player/section_definition.h"
#include "core/json/json.h"

JSONObject PlayerDailyDeals::toJSON() const {
    return {{"savedTimeForDailyDeal", savedTimeForDailyDeal},
            {"currentDailyDealsDay", currentDailyDealsDay},
            {"totalSpendsForToday", totalSpendsForToday},
            {"offerBought", offerBought}};
}

// The keys must match those in toJSON, or a saved field would not be read back.
void PlayerDailyDeals::fromJSON(const JSONObject& json) {
    json.read("savedTimeForDailyDeal", savedTimeForDailyDeal)
        .read("currentDailyDealsDay", currentDailyDealsDay)
        .read("totalSpendsForToday", totalSpendsForToday)
        .read("offerBought", offerBought);
}

JSONObject PlayerDailyRewardedVideo::toJSON() const {
    return {{"lastResetStepsTime", lastResetStepsTime}, {"offersSteps", offersSteps}};
}

void PlayerDailyRewardedVideo::fromJSON(const JSONObject& json) {
    json.read("lastResetStepsTime", lastResetStepsTime).read("offersSteps", offersSteps);
}

// Explicit instantiation generates the members of the section template for these two records in
// this source file.
template class Section<PlayerDailyDeals>;
template class Section<PlayerDailyRewardedVideo>;
