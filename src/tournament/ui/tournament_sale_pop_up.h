#pragma once

#include "sales/ui/sale_pop_ups.h"

/// The tournament's offer, priced by what the player has paid so far; it buys by itself.
class TournamentSalePopUp final : public ContextualSalePopUpBase {
public:
    static constexpr const char* SCENE_NAME = "TournamentSalePopUp";

    static void showPopUp(const Sale& sale, CallbackVoid onClose, CallbackSuccess onPurchaseEnd);

private:
    PurchaseReferer refererCategory() const override {
        return {RefererCategory::WeekendTournament};
    }
    CurrentEvent eventInfo() const override;
};
