#pragma once

#include "core/json/json.h"
#include "framework/time/backend_time.h"

#include <optional>
#include <string>
#include <vector>

class ISaleInfo;

/// What one sale id has been through: its last end time, whether its last run was bought, and
/// the state that its kind keeps between runs.
struct SaleHistoryInfo {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::string saleId;
    /// Cleared at every start.
    bool hasSaleBought = false;
    /// The end time of the last start or extension; the restart interval counts from it.
    BackendTime timeSaleFinished;
    /// Left out of the record when null.
    std::optional<JSONObject> customParameters = JSONObject();
};

/// Every sale that ever started, one entry for each sale id. Entries are only ever added.
struct SaleHistory {
    const SaleHistoryInfo* getSaleInfoById(std::string_view id) const;
    bool isContainsSale(std::string_view saleId) const { return getSaleInfoById(saleId); }

    void setSaleFinishedTime(BackendTime time, std::string_view saleId);
    void setSaleBought(bool hasBought, std::string_view saleId);
    /// Replaces the entry's parameters.
    void addCustomParameters(std::string_view saleId, const JSONObject& parameters);
    void addNewHistoryInfo(ISaleInfo& info, BackendTime endTime);

    JSONObject toJSON() const;
    /// Drops entries without a sale id.
    void fromJSON(const JSONObject& json);

    std::vector<SaleHistoryInfo> saleHistoryInfo;

private:
    SaleHistoryInfo* find(std::string_view saleId);
};

/// One running sale, as the player record keeps it.
struct SaleRestartInfo {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::string saleId;
    BackendTime timeTillSaleEnd;
};

/// The running sales as old versions kept them on the device.
struct SaleRestartInfoContainer {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::vector<SaleRestartInfo> salesInfoList;
};

/// One offer of a sale that sells several, kept in the sale's parameters under the offer's id.
struct OfferStatus {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// The day of the offer shown now.
    int offerVariant = 0;
    bool isBought = false;
};
