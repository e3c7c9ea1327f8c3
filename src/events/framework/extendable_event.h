#pragma once

#include "app/events/merge_game_event.h"

#include <optional>
#include <utility>

/// What an event that may be extended keeps in memory alone: whether its offer was shown in this
/// run, the product chosen for it, and the signal of an extension. Nothing of it is stored.
class ExtendableEvent : public IExtendableEvent {
public:
    void setBuyoutShown(bool isShown) override { isBuyoutShown_ = isShown; }
    /// No edition asks a price of its own.
    int price() const override { return 0; }
    const std::optional<PaymentProductId>& productId() const override { return productId_; }
    void setProductId(std::optional<PaymentProductId> productId) override {
        productId_ = std::move(productId);
    }
    const ISubject<>& onEventExtended() const override { return onEventExtended_; }

protected:
    /// Its time is up, nothing extended it, and the offer has not been shown since its start.
    bool isExtensionDue(const std::optional<MergeEventStatus>& status,
                        bool canContinuePlaying) const {
        return status && !status->buyOutTime.isTimeSet() && !isBuyoutShown_ && !canContinuePlaying;
    }
    void announceExtension() { onEventExtended_.emit(); }

private:
    std::optional<PaymentProductId> productId_;
    bool isBuyoutShown_ = false;
    Subject<> onEventExtended_;
};
