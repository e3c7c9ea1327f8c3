#include "backend/player/merge_player.h"

#include "board/discoveries/item_history.h"
#include "board/discoveries/pending_free_items.h"
#include "board/offers/board_task_item_offer.h"
#include "board/offers/merge_store_offer.h"
#include "board/tables/player_merge_table.h"
#include "core/json/json.h"
#include "economy/energy/player_energy_info.h"
#include "economy/experience/player_experience.h"
#include "economy/monetization/player_progressive_video.h"
#include "popups/store/store_records.h"
#include "tutorials/tutorial_statuses.h"
#include "world/board_tasks/player_board_tasks.h"
#include "world/progress/task_statuses.h"

MergePlayer::MergePlayer() = default;
MergePlayer::~MergePlayer() = default;

void MergePlayer::fromJSON(const JSONObject& json) {
    // Economy
    json.read("energyInfo", energyInfo);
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
    json.read("shownEpisodesIntro", shownEpisodesIntro);

    // Tutorials
    json.read("tutorialStatuses", tutorialStatuses);
}
