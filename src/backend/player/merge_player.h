/*
 * Declares the game state as members grouped by feature, nearly all of them sections. The types
 * inside the sections are only named here, so code that looks into one includes that type's own
 * header. `Player` creates an instance together with itself and reads it from the reply, and
 * `LocalApi` announces such a record to the managers.
 */
#pragma once

#include "backend/player/section.h"
#include "platform/base/object.h"

#include <string>
#include <vector>

class JSONObject;

// Economy
struct PlayerDailyDeals;
struct SuperFriendRequests;
struct PlayerEnergyInfo;
struct PlayerExperience;
struct PlayerExperienceLock;
struct PlayerProgressiveVideo;

// Boards
class PlayerMergeTable;
struct BoardTaskItemOffersState;
struct MergeStoreOffer;
struct PendingFreeItems;
struct PlayerFlashSaleInfo;
struct PlayerItemsHistory;

// Tasks
class PlayerBoardTasks;
struct BoardTasksSkipStatus;
struct DailyTasksStatus;
struct DailyTimerTaskStatus;
struct DailyVideoTaskStatus;

// Tutorials
struct AllTutorialStatuses;

// Events
struct PlayerTrainShipments;

/// The game state within the player record. It is only ever read as a whole: every change goes to
/// the backend as a pending action.
class MergePlayer : public Object {
public:
    // Constructor and destructor are defined in the .cpp, so that a file including this header
    // need not build or destroy sections whose types it knows by name only.
    MergePlayer();
    ~MergePlayer() override;

    void fromJSON(const JSONObject& json);

    // Economy
    Section<PlayerEnergyInfo> energyInfo;
    // `Player::experienceInfo()` returns a reference into this section, which is valid no longer
    // than the record that holds it.
    Section<PlayerExperience> experienceInfo;
    Section<std::vector<PlayerExperienceLock>> experienceLocks;
    Section<PlayerProgressiveVideo> progressiveVideo;
    Section<PlayerDailyDeals> dailyDeals;

    // Boards
    Section<std::vector<Ref<PlayerMergeTable>>> mergeTables;
    std::vector<std::string> knownMergeItems;
    Section<PendingFreeItems> pendingFreeItems;
    Section<PlayerItemsHistory> playerItemsHistory;
    // Held by value, unlike the merge tables: a copied vector of offers has offers of its own,
    // while a copied vector of `Ref`s still points at the same tables.
    Section<std::vector<MergeStoreOffer>> storeOffers;
    Section<std::vector<PlayerFlashSaleInfo>> flashSalesInfo;
    Section<BoardTaskItemOffersState> boardTaskItemOffersState;

    // Tasks
    Section<std::vector<Ref<PlayerBoardTasks>>> boardTasks;
    Section<BoardTasksSkipStatus> boardTasksSkipStatus;
    Section<DailyTasksStatus> dailyTasksStatus;
    Section<DailyTimerTaskStatus> dailyTimerTaskStatus;
    Section<DailyVideoTaskStatus> dailyVideoTaskStatus;
    std::vector<std::string> shownEpisodesIntro;

    // Tutorials
    Section<AllTutorialStatuses> tutorialStatuses;

    // Events
    Section<PlayerTrainShipments> trainShipments;

    // Friends
    Section<SuperFriendRequests> superFriendRequests;
};
