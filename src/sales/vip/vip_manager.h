#pragma once

#include "economy/avatar/avatar_border.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "sales/vip/vip_records.h"

struct PlayerActiveSubscription;

/// Follows the VIP subscription: while it is valid the player has more energy and inventory slots,
/// the VIP border, and no interstitials. The record's `VipInfo` says whether VIP runs; the
/// subscription's status decides when it starts and ends.
class VipManager : public Manager<VipManager> {
public:
    /// The subscription whose status is followed.
    static constexpr const char* SUBSCRIPTION_GAME_ID = "vip";
    /// Its entry in the remote configuration.
    static constexpr const char* RC_KEY = "vipAccount";
    /// The named part of the maximum energy that VIP adds.
    static constexpr const char* EXTRA_ENERGY_ID = "vip_extra_energy";
    /// The border that VIP puts around the player's picture.
    static constexpr BorderType PRIZE_STROKE = BorderType::Vip;
    /// The balance that counts the days of a VIP pass in a reward.
    static constexpr const char* VIP_BALANCE_KEY = "vipPass";

    /// Read anew on every use; 0 reads as the default.
    static int extraEnergy();
    static int inventorySlots();
    static bool isFeatureEnabled();
    /// The slots that the running VIP has added to every board, or 0.
    static int addedInventorySlots();

    void init() override;

    /// True exactly while the record holds a `VipInfo`.
    const IBehaviorSubjectReadonly<bool>& isVipActive() const { return isVipActive_; }

private:
    static const std::optional<VipInfo>& vipInfo();
    void onPlayerUpdate();
    void onSubscriptionChange(const PlayerActiveSubscription& subscription);
    static void tryRefreshInventorySlots(const VipInfo& currentInfo, int newSlotsCount);
    static void onVipStart();
    static void onVipEnd(const VipInfo& lastVipInfo);
    static void saveVipInfo(std::optional<VipInfo> info);
    static void setExtraEnergy(int amount);
    static void setAvatarStroke(int stroke);
    static void increaseInventorySlots(int amount);
    static void decreaseInventorySlots(int amount);

    BehaviorSubject<bool> isVipActive_{false};
};
