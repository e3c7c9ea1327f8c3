/*
 * Reads the game state, each member from the key of its own name. A new member needs its read here
 * as well as its declaration in the header, or it keeps its initial value whatever the backend
 * sends.
 */
#include "backend/player/merge_player.h"

#include "core/json/json.h"

MergePlayer::MergePlayer() = default;
MergePlayer::~MergePlayer() = default;

void MergePlayer::fromJSON(const JSONObject& json) {
    // Economy
    json.read("energyInfo", energyInfo);
    // Chained and separate reads take their keys from the same object, so the grouping only
    // follows the features.
    json.read("experienceInfo", experienceInfo).read("experienceLocks", experienceLocks);
    json.read("progressiveVideo", progressiveVideo).read("dailyDeals", dailyDeals);

    // Boards
    json.read("mergeTables", mergeTables)
        .read("knownMergeItems", knownMergeItems)
        .read("pendingFreeItems", pendingFreeItems)
        .read("playerItemsHistory", playerItemsHistory)
        .read("storeOffers", storeOffers)
        .read("flashSalesInfo", flashSalesInfo)
        .read("boardTaskItemOffersState", boardTaskItemOffersState);

    // Tasks
    json.read("boardTasks", boardTasks).read("boardTasksSkipStatus", boardTasksSkipStatus);
    json.read("dailyTasksStatus", dailyTasksStatus);
    json.read("dailyTimerTaskStatus", dailyTimerTaskStatus);
    json.read("dailyVideoTaskStatus", dailyVideoTaskStatus);
    // Like `knownMergeItems`, this fills a plain list of strings and not a section.
    json.read("shownEpisodesIntro", shownEpisodesIntro);

    // Tutorials
    json.read("tutorialStatuses", tutorialStatuses);

    // Events
    json.read("trainShipments", trainShipments);

    // Friends
    json.read("superFriendRequests", superFriendRequests);
}
