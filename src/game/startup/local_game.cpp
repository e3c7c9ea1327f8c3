/*
 * Turns an old game state into save actions and clears the features' part of the progress on a
 * reset. The actions are built and returned here, and running them is left to the caller.
 */
#include "game/startup/local_game.h"

#include "analytics/analytics_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "board/discoveries/discovery_actions.h"
#include "board/offers/offer_actions.h"
#include "board/tables/merge_table_actions.h"
#include "economy/energy/energy_actions.h"
#include "economy/experience/experience_actions.h"
#include "social/friends/super_friend_requests.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_statuses.h"
#include "world/progress/status_actions.h"

// Gives six fixed saves, then one for each merge table, store offer and flash sale: three tables,
// two offers and no sale make eleven. The parts of `old` that are reached through a pointer are
// dereferenced untested, so all of them must be present, with an empty list where there is nothing
// to save.
std::vector<Ref<PendingAction>> LocalGame::migrationActions(const MergePlayer& old) const {
    std::vector<Ref<PendingAction>> saves{
        makeRef<TutorialStatusSaveAction>(*old.tutorialStatuses),
        makeRef<EnergyStatusSaveAction>(*old.energyInfo),
        makeRef<ExperienceSaveAction>(*old.experienceInfo),
        makeRef<MergeTableKnownItemsSave>(old.knownMergeItems),
        makeRef<UpdateDailyTaskAction>(*old.dailyTasksStatus),
        makeRef<SaveSuperFriendRequestsPendingAction>(*old.superFriendRequests),
    };
    for (const Ref<PlayerMergeTable>& table : *old.mergeTables) {
        saves.push_back(makeRef<MergeTableSaveTableAction>(table, true));
    }
    for (const MergeStoreOffer& offer : *old.storeOffers) {
        saves.push_back(makeRef<StoreOfferSaveAction>(offer));
    }
    for (const PlayerFlashSaleInfo& sale : *old.flashSalesInfo) {
        saves.push_back(makeRef<FlashSaleSaveAction>(sale));
    }
    return saves;
}

// The tutorial is stopped before the pending actions are removed, so that an action queued by the
// stop would be removed with the rest.
void LocalGame::resetProgress() {
    TutorialManager::Instance().stopActiveTutorial();
    ApiPendingActions::Instance().removeAllPendingActions();
    AnalyticsManager::Instance().reset();
}
