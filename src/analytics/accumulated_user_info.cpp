/*
 * Writes the player's counters to JSON and reads them back through one shared list of keys and
 * fields, so the two directions cannot drift apart. A field missing from visitFields is neither
 * saved nor restored. Info is deduced as const for toJSON and as mutable for fromJSON, which lets
 * the same list serve both.
 */
#include "analytics/accumulated_user_info.h"

#include "backend/player/section_definition.h"

namespace {

/// Hands every field to `visit`, with its key, in the order in which they are written.
template <class Info, class Visit>
void visitFields(Info& info, Visit visit) {
    visit("mergedItems", info.mergedItems);
    visit("producedItems", info.producedItems);
    visit("speedUps", info.speedUps);
    visit("boosterSkipTimeUsages", info.boosterSkipTimeUsages);
    visit("boosterSplitUsages", info.boosterSplitUsages);
    visit("decorChanges", info.decorChanges);
    visit("animalDecorChanges", info.animalDecorChanges);
    visit("itemsSold", info.itemsSold);
    visit("itemsSellUndo", info.itemsSellUndo);
    visit("dailyBonusSpins", info.dailyBonusSpins);
    visit("dialogsSkipped", info.dialogsSkipped);
    visit("lastLevelUp", info.lastLevelUp);
    visit("coinsSpent", info.coinsSpent);
    visit("crystalsSpent", info.crystalsSpent);
    visit("coinsEarned", info.coinsEarned);
    visit("crystalsEarned", info.crystalsEarned);
    visit("energySpent", info.energySpent);
    visit("rewardedVideosToday", info.rewardedVideosToday);
    visit("lastRewardedVideo", info.lastRewardedVideo);
    visit("infoButtonClicks", info.infoButtonClicks);
    visit("experienceOverflowTime", info.experienceOverflowTime);
    visit("experienceOverflowLevel", info.experienceOverflowLevel);
    // The keys of these two differ from their fields' names. The key is what saved records hold,
    // so a field can be renamed freely, but a changed key no longer finds the old value.
    visit("totalSumForDecorInCoins", info.totalSumFoAnimalModificationsInCoins);
    visit("totalSumForDecorInCrystals", info.totalSumForAnimalModificationsInCrystals);
    visit("todayMonetizationStatus", info.todayMonetizationStatus);
    visit("coinsPreviousDay", info.coinsPreviousDay);
    visit("coinsToday", info.coinsToday);
    visit("coinsTodayDate", info.coinsTodayDate);
    visit("timePlayedSeconds", info.timePlayedSeconds);
}

} // namespace

JSONObject AccumulatedUserInfo::toJSON() const {
    JSONObject json;
    visitFields(*this, [&json](const char* key, const auto& field) { json.set(key, field); });
    return json;
}

void AccumulatedUserInfo::fromJSON(const JSONObject& json) {
    // The field is taken by reference, so read fills the record itself.
    visitFields(*this, [&json](const char* key, auto& field) { json.read(key, field); });
}

// Explicit instantiation emits the template's members for this record here.
template class Section<AccumulatedUserInfo>;
