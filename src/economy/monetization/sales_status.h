#pragma once

#include <optional>
#include <string>

/// What the rules beneath the sales, and the events beside them, ask of them: whether the VIP
/// subscription runs and the inventory slots that it lends, the offer of the sale that turns off
/// ads, the item that the special merge pack's sale offered, and forgetting a purchase. The sales
/// answer it, wired by the roof.
class ISalesStatus {
public:
    virtual ~ISalesStatus() = default;

    virtual bool isVipActive() const = 0;
    /// The inventory slots that VIP lends while it runs.
    virtual int vipInventorySlots() const = 0;
    /// The starter pack's sale has started, in an earlier session than this one, and the sale
    /// that turns off ads never has.
    virtual bool isDisableAdsSaleDue() const = 0;
    /// The item that the special merge pack's sale offered last, if it has offered one.
    virtual std::optional<std::string> specialMergePackItem() const = 0;
    /// Forgets that the sale of that id was bought, as an event does when it starts again.
    virtual void forgetPurchase(const std::string& saleId) = 0;
};
