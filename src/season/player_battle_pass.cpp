/*
 * Converts the season pass data of the player record from and to JSON, and holds the two actions
 * that change it. BattlePassSetStatus writes the status of a season, BattlePassFinishEvent the
 * list of finished ones. Each sends as its parameters the same value that updatePlayer puts in the
 * record, and replaces the old value whole, so the action must be built from a complete, current
 * copy.
 */
#include "season/player_battle_pass.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

#include <algorithm>

// Explicit instantiation: the members of this Section are compiled here, where their definitions
// are visible.
template class Section<PlayerBattlePass>;

JSONObject BattlePassMilestone::toJSON() const {
    return {{"milestoneStage", milestoneStage},
            {"selectedVariant", selectedVariant},
            {"claimed", claimed}};
}

void BattlePassMilestone::fromJSON(const JSONObject& json) {
    json.read("milestoneStage", milestoneStage)
        .read("selectedVariant", selectedVariant)
        .read("claimed", claimed);
}

// The keys must match those of fromJSON. A field added to only one of the two is lost between
// saving and loading.
JSONObject BattlePassStatus::toJSON() const {
    return {{"eventId", eventId},
            {"isActive", isActive},
            {"startTime", startTime},
            {"currentStage", currentStage},
            {"isRoyalPassBought", isRoyalPassBought},
            {"isFirstTimeOpened", isFirstTimeOpened},
            {"activePointProgressBar", activePointProgressBar},
            {"prizesGot", prizesGot},
            {"prizesGotGold", prizesGotGold},
            {"startMergesAmount", startMergesAmount},
            {"grandPrizeTaken", grandPrizeTaken},
            {"dailyPrizeTakenTime", dailyPrizeTakenTime},
            {"milestones", milestones}};
}

void BattlePassStatus::fromJSON(const JSONObject& json) {
    json.read("eventId", eventId)
        .read("isActive", isActive)
        .read("startTime", startTime)
        .read("currentStage", currentStage)
        .read("isRoyalPassBought", isRoyalPassBought)
        .read("isFirstTimeOpened", isFirstTimeOpened)
        .read("activePointProgressBar", activePointProgressBar)
        .read("prizesGot", prizesGot)
        .read("prizesGotGold", prizesGotGold)
        .read("startMergesAmount", startMergesAmount)
        .read("grandPrizeTaken", grandPrizeTaken)
        .read("dailyPrizeTakenTime", dailyPrizeTakenTime)
        .read("milestones", milestones);
}

// The free and the Gold rewards of a stage are recorded apart: with 3 in prizesGot alone, stage 3
// is taken for the free pass and not for the Gold one.
bool BattlePassStatus::hasPrize(int stage, bool isRoyal) const {
    const std::vector<int>& got = isRoyal ? prizesGotGold : prizesGot;
    return std::ranges::find(got, stage) != got.end();
}

// Null when the stage has no entry. The pointer leads into `milestones`, so adding or removing
// entries may invalidate it.
BattlePassMilestone* BattlePassStatus::findMilestone(int stage) {
    const auto found = std::ranges::find(milestones, stage, &BattlePassMilestone::milestoneStage);
    return found == milestones.end() ? nullptr : &*found;
}

const BattlePassMilestone* BattlePassStatus::findMilestone(int stage) const {
    // The other overload only searches, so the cast changes nothing, and the result is const again
    // for the caller.
    return const_cast<BattlePassStatus*>(this)->findMilestone(stage);
}

JSONObject BattlePassPastEvent::toJSON() const {
    return {{"pastBattlePassId", pastBattlePassId}, {"finishedTime", finishedTime}};
}

void BattlePassPastEvent::fromJSON(const JSONObject& json) {
    json.read("pastBattlePassId", pastBattlePassId).read("finishedTime", finishedTime);
}

void PlayerBattlePass::fromJSON(const JSONObject& json) {
    json.read("finishedEvents", finishedEvents);
    // Drops any earlier status and gives read an object to fill. After loading, activeBattlePass
    // therefore holds a value whatever the JSON had, so its presence alone doesn't show that a
    // season was started.
    activeBattlePass.emplace();
    json.read("activeBattlePass", *activeBattlePass);
}

bool PlayerBattlePass::isFinished(std::string_view eventId) const {
    return std::ranges::any_of(finishedEvents, [eventId](const BattlePassPastEvent& past) {
        return past.pastBattlePassId == eventId;
    });
}

JSONObject BattlePassSetStatus::getActionParams() const {
    return {{"status", status_}};
}

void BattlePassSetStatus::updatePlayer(Player& player) {
    // battlePassEvent must already be set here, as it is dereferenced without a test.
    player.ongoingEvents.battlePassEvent->activeBattlePass = status_;
}

bool BattlePassSetStatus::shouldReplace(const PendingAction& old) const {
    const auto* save = dynamic_cast<const BattlePassSetStatus*>(&old);
    return !save || save->status_.eventId != status_.eventId;
}

JSONObject BattlePassFinishEvent::getActionParams() const {
    return {{"finishedEvents", finishedEvents_}};
}

void BattlePassFinishEvent::updatePlayer(Player& player) {
    // Replaces the list instead of appending to it: past seasons left out of finishedEvents_ would
    // no longer count in isFinished.
    player.ongoingEvents.battlePassEvent->finishedEvents = finishedEvents_;
}
