#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/widgets.h"
#include "sales/sale_manager.h"
#include "sales/ui/vip/vip_routes.h"

class VipRewards;

/// The VIP sale: its rewards, one buy button for each product and the terms. The Info layout
/// shows the rewards and the terms alone.
class VipSalePopUp final : public PopUp {
public:
    /// Neither callback is needed.
    static void showPopUp(const Sale& sale, VipPopUpLayout layout, CallbackVoid onClose,
                          Callback<void(VipSalePopUp&)> callback);

    /// The player chose a product; the pop-up hides.
    Signal<SalePurchaseInfo> signalOnBuyClick;

private:
    void init(const std::optional<Sale>& sale, VipPopUpLayout layout);
    void onBuyClick(const SalePurchaseInfo& purchaseInfo);

    Child<BackwardTimer> timer_{this};
    Child<Label> infoLabel_{this, "infoLabel"};
    Child<VipRewards> rewards_{this};
    Child<GGButton> subscriptionInfoButton_{this, "subscriptionInfoButton"};
    Child<Widget> buttonsTable_{this, "buttons"};
    Child<StateLayout> vipPopUpLayout_{this, "content"};
    std::optional<Sale> sale_;
};

/// The terms of the VIP subscriptions.
class VipSubscriptionInfoPopUp final : public PopUp {
public:
    static void createPopUp(GameScene& parent);
};
