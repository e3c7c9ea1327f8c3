/*
 * Turns two streams into what VIP gives. A change of the subscription's status starts, ends or
 * adjusts VIP: the new `VipInfo` is queued for the record, and then energy, inventory slots and
 * border are given or taken back. A player update only reads the record again and derives the
 * active flag and the extra energy from it. The slots cannot be derived in that way, since they
 * are added and removed by amount, so the record keeps how many were given.
 */
#include "sales/vip/vip_manager.h"

#include "app/config/game_features.h"
#include "app/config/remote_defaults.h"
#include "app/scenes/game_scene.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/avatar/avatar_actions.h"
#include "economy/avatar/avatar_border.h"
#include "economy/energy/energy_manager.h"
#include "framework/remote_config/remote_config.h"
#include "services/store/subscriptions_core_manager.h"

int VipManager::extraEnergy() {
    return RemoteDefaults::getInt(RC_KEY, "extraEnergyAmountV2");
}

int VipManager::inventorySlots() {
    return RemoteConfig::getInt(RC_KEY, "extraInventorySlots", 5);
}

bool VipManager::isFeatureEnabled() {
    return GameFeatures::vipFeature();
}

int VipManager::addedInventorySlots() {
    const std::optional<VipInfo>& info = vipInfo();
    return info ? info->inventorySlotsAdded : 0;
}

// The reference leads into the current player's record, so it must not be held across a save.
// Without a player it leads to a static empty value, which lets callers treat "no player" as "no
// VIP".
const std::optional<VipInfo>& VipManager::vipInfo() {
    static const std::optional<VipInfo> none;
    const Ref<Player> player = Api::Instance().currentPlayer();
    return player ? player->coreData.vipInfo->info : none;
}

void VipManager::init() {
    // With the feature off nothing is subscribed, so `isVipActive_` keeps its initial false
    // whatever the record holds.
    if (!isFeatureEnabled()) {
        return;
    }
    Api::Instance().playerUpdate.subscribe(LocalApi::ManagersContext(),
                                           {this, [this] { onPlayerUpdate(); }});
    SubscriptionsCoreManager::Instance()
        .getSubscriptionStatus(SUBSCRIPTION_GAME_ID)
        .subscribe(LocalApi::ManagersContext(),
                   {this, [this](const PlayerActiveSubscription& subscription) {
                        onSubscriptionChange(subscription);
                    }});
}

void VipManager::onPlayerUpdate() {
    // Both values come from the record alone. That is what restores the extra energy when the
    // record already holds VIP, as `onVipStart` does not run then.
    const bool active = vipInfo().has_value();
    isVipActive_.setValue(active);
    setExtraEnergy(active ? extraEnergy() : 0);
}

void VipManager::onSubscriptionChange(const PlayerActiveSubscription& subscription) {
    // A copy: saving replaces the record's.
    const std::optional<VipInfo> current = vipInfo();
    const int slots = inventorySlots();
    // The record changes first: every action that the start or the end queues tells the managers
    // of a new record, and they must find VIP in it as it now stands, or the maximum energy drops
    // back before the energy is filled.
    if (subscription.isValid() && !current) {
        saveVipInfo(VipInfo{.inventorySlotsAdded = slots});
        onVipStart();
    } else if (!subscription.isValid() && current) {
        saveVipInfo(std::nullopt);
        onVipEnd(*current);
    } else if (current) {
        tryRefreshInventorySlots(*current, slots);
    }
}

void VipManager::tryRefreshInventorySlots(const VipInfo& currentInfo, int newSlotsCount) {
    // The configured number can change while VIP runs, so only the difference is applied. With 5
    // slots in the record and 8 configured, 3 are added; with 3 configured, 2 are taken away. The
    // record then holds the new number, and the next call finds no change.
    const int change = newSlotsCount - currentInfo.inventorySlotsAdded;
    if (change == 0) {
        return;
    }
    if (change > 0) {
        increaseInventorySlots(change);
    } else {
        decreaseInventorySlots(-change);
    }
    VipInfo updated = currentInfo;
    updated.inventorySlotsAdded = newSlotsCount;
    saveVipInfo(updated);
}

void VipManager::onVipStart() {
    // The maximum goes up before the fill at the end, so that the energy is filled to the raised
    // maximum.
    setExtraEnergy(extraEnergy());
    increaseInventorySlots(inventorySlots());
    setAvatarStroke(static_cast<int>(PRIZE_STROKE));
    GameScene* scene = GameScene::activeScene();
    EnergyManager::Instance().makeEnergyFull(RefererCategory::Vip,
                                             scene ? scene->getEventInfo() : CurrentEvent{});
}

void VipManager::onVipEnd(const VipInfo& lastVipInfo) {
    setExtraEnergy(0);
    // Takes back what the record says was given, not what is configured now: if VIP gave 5 and the
    // configuration has since gone to 8, 5 go.
    decreaseInventorySlots(lastVipInfo.inventorySlotsAdded);
    setAvatarStroke(static_cast<int>(BorderType::Simple));
}

void VipManager::saveVipInfo(std::optional<VipInfo> info) {
    ApiPendingActions::Instance().addAction(makeRef<SaveVipPendingAction>(info),
                                            PendingActionMode::SaveLater);
}

void VipManager::setExtraEnergy(int amount) {
    EnergyManager::Instance().setExtraEnergy(EXTRA_ENERGY_ID, amount);
}

void VipManager::setAvatarStroke(int stroke) {
    ApiPendingActions::Instance().addAction(makeRef<ChangeStrokeAction>(stroke),
                                            PendingActionMode::SaveImmediately);
}

void VipManager::increaseInventorySlots(int amount) {
    for (const Ref<IMergeTableController>& board :
         MergeTablesManager::Instance().activeTableControllers()) {
        // Every active board gets the full amount; it is not shared out between them.
        board->inventoryController().increaseCapacityAsReward(*board->lastTable().value(), amount,
                                                              true);
    }
}

void VipManager::decreaseInventorySlots(int amount) {
    for (const Ref<IMergeTableController>& board :
         MergeTablesManager::Instance().activeTableControllers()) {
        board->inventoryController().decreaseCapacity(amount);
    }
}
