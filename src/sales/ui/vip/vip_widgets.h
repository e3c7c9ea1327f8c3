#pragma once

#include "app/widgets/candy_button.h"
#include "economy/rewards/ui/prize_viewer.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/widgets.h"
#include "sales/sale_info.h"

/// What VIP gives, the same wherever it is sold: more energy, inventory slots, the border and no
/// ads, each with its line.
class VipRewards : public Component {
public:
    void init();

private:
    Child<PrizeViewer> maxEnergyPrize_{this, "maxEnergyPrize"};
    Child<PrizeViewer> inventoryPrize_{this, "inventoryPrize"};
    Child<PrizeViewer> strokePrize_{this, "strokePrize"};
    Child<PrizeViewer> noAdsPrize_{this, "noAdsPrize"};
    Child<Label> maxEnergyLabel_{this, "maxEnergyLabel"};
    Child<Label> inventoryLabel_{this, "inventoryLabel"};
};

/// The buy button of one VIP product, with its period and its free trial.
class VipBuyButton : public Component {
public:
    /// The template that the VIP surfaces fill their row of buttons with.
    static constexpr const char* TEMPLATE = "vipBuyButton";

    void init(const SalePurchaseInfo& purchaseInfo);
    SignalVoid& signalOnClick() const { return button_->signalOnClick(); }

private:
    Child<CandyButton> button_{this, "button"};
    Child<Label> durationLabel_{this, "durationLabel"};
    Child<Label> freeTrialLabel_{this, "freeTrialLabel"};
    Child<Widget> freeTrialTag_{this, "freeTrialTag"};
};

/// One buy button for each purchase, in place of what the row held; a click goes to `onClick` for
/// as long as `owner` lives.
void fillVipBuyButtons(Component& owner, Widget& row,
                       const std::vector<SalePurchaseInfo>& purchases,
                       Callback<void(const SalePurchaseInfo&)> onClick);

/// What the store's VIP section and the inventory's VIP block share: the rewards, one button for
/// each product of the VIP sale, and the two information buttons. One purchase at a time.
class VipOfferBlock : public Component {
public:
    /// Shows the rewards; the buttons only while the VIP sale is registered.
    void init();

protected:
    /// VIP has started while the block is shown.
    virtual void onVipStarted() = 0;

private:
    Task<void> onClick(SalePurchaseInfo purchaseInfo);

    Child<GGButton> infoButton_{this, "infoButton"};
    Child<GGButton> subscriptionInfoButton_{this, "subscriptionInfoButton"};
    Child<Widget> buttonsTable_{this, "buttons"};
    Child<VipRewards> rewards_{this};
    bool canClick_ = true;
};

/// The store's VIP section, which scales out once VIP runs.
class StoreVipSection final : public VipOfferBlock {
public:
    /// Hides at once when VIP is off or already runs.
    void init();
    /// Scales out first, unless immediate.
    Task<void> hide(bool immediate);

    /// It has hidden: the store lays its sections out again.
    SignalVoid onHide;

private:
    void onVipStarted() override { hide(false); }

    Child<Label> title_{this, "title"};
    Child<Widget> node_{this, "content"};
};

/// The inventory's VIP block, which goes at once when VIP runs.
class VipInventoryWidget final : public VipOfferBlock {
private:
    void onVipStarted() override { sceneObject().setActive(false); }
};

NAMED_ENUM(VipWidgetLayout, VipActive, VipDisabled);

/// Shows one of its two looks, whether VIP runs or not.
class VipWidget : public Component {
private:
    void onCreated() override;

    OptionalChild<StateLayout> layout_{this};
};
