/*
 * Two queued actions that carry the sales records to the backend and write the same data into the
 * player. Each holds a complete snapshot, not a change, which is why a newer one can take the
 * place of an older one without losing anything.
 */
#pragma once

#include "backend/pending/pending_action.h"
#include "sales/sale_records.h"

/// Saves the whole history of the sales in place of any queued one.
class UpdateSaleHistoryAction final : public PendingAction {
public:
    explicit UpdateSaleHistoryAction(SaleHistory history) : saleHistory_(std::move(history)) {}

    std::string_view actionId() const override { return "economics.saleHistory.update"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"salesHistory", saleHistory_}}; }
    void updatePlayer(Player& player) override;
    bool allowReplacement() const override { return true; }
    // Holds whatever the other action contains, since nothing in an older snapshot has to be
    // merged into this one.
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    SaleHistory saleHistory_;
};

/// Saves the list of running sales in place of any queued one.
class SaveActiveSalesAction final : public PendingAction {
public:
    explicit SaveActiveSalesAction(std::vector<SaleRestartInfo> sales)
        : activeSales_(std::move(sales)) {}

    std::string_view actionId() const override { return "economics.active-sales.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"activeSales", activeSales_}}; }
    void updatePlayer(Player& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    // The list as it was when the action was made; a sale that starts or ends later needs a new
    // action.
    std::vector<SaleRestartInfo> activeSales_;
};
