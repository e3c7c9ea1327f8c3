/*
 * Declares a counter that takes its currency in the constructor, and three structs that each fix
 * one currency. Having default constructors, these can be registered as components by their own
 * names, while the protected constructor keeps the shared class from being used alone.
 */
#pragma once

#include "app/prizes/prize_destination.h"
#include "economy/wallet/currency.h"
#include "platform/ui/widgets.h"

/// Shows how much of one currency the player holds, on the label named "count".
class CurrencyQuantityAutoUpdate : public AutoUpdatePrizeDestination {
protected:
    explicit CurrencyQuantityAutoUpdate(CurrencyType currency) : currency_(currency) {}

private:
    void onFirstFrame() override;
    // Reads the manager's quantity, not the number on the label.
    int getCurrentCount() const override;
    void updateDisplay(int count) override;

    Child<Label> count_{this, "count"};
    CurrencyType currency_;
};

struct CoinsQuantityAutoUpdate : CurrencyQuantityAutoUpdate {
    CoinsQuantityAutoUpdate() : CurrencyQuantityAutoUpdate(CurrencyType::Coins) {}
};

struct CrystalsQuantityAutoUpdate : CurrencyQuantityAutoUpdate {
    CrystalsQuantityAutoUpdate() : CurrencyQuantityAutoUpdate(CurrencyType::Crystals) {}
};

struct TicketsQuantityAutoUpdate : CurrencyQuantityAutoUpdate {
    TicketsQuantityAutoUpdate() : CurrencyQuantityAutoUpdate(CurrencyType::Tickets) {}
};
