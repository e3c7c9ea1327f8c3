/*
 * Converts the sale records to and from JSON and keeps the history of started sales. SaleHistory
 * is a plain list searched by sale id; its setters share that search and do nothing for an id
 * without an entry, so addNewHistoryInfo has to run before them. The keys that toJSON writes must
 * match those that fromJSON reads, or stored values no longer come back.
 */
#include "sales/sale_records.h"

#include "backend/player/section_definition.h"
#include "sales/sale_info.h"

JSONObject SaleHistoryInfo::toJSON() const {
    JSONObject json{{"saleId", saleId},
                    {"hasSaleBought", hasSaleBought},
                    {"timeSaleFinished", timeSaleFinished}};
    if (customParameters) {
        json.set("customParameters", *customParameters);
    }
    return json;
}

void SaleHistoryInfo::fromJSON(const JSONObject& json) {
    json.read("saleId", saleId)
        .read("hasSaleBought", hasSaleBought)
        .read("timeSaleFinished", timeSaleFinished);
    // Without the key the field keeps what it held. In a new entry that is an empty object, so a
    // null that toJSON left out comes back as empty, not as null.
    if (const std::optional<JSONObject> parameters = json.getObject("customParameters")) {
        customParameters = parameters->clone();
    }
}

// Returns the first match. The pointer leads into the vector, so a later addNewHistoryInfo or
// fromJSON can leave it dangling.
const SaleHistoryInfo* SaleHistory::getSaleInfoById(std::string_view id) const {
    for (const SaleHistoryInfo& info : saleHistoryInfo) {
        if (info.saleId == id) {
            return &info;
        }
    }
    return nullptr;
}

SaleHistoryInfo* SaleHistory::find(std::string_view saleId) {
    // Reuses the const search; the cast only gives back the write access that this non-const
    // method already has.
    return const_cast<SaleHistoryInfo*>(getSaleInfoById(saleId));
}

void SaleHistory::setSaleFinishedTime(BackendTime time, std::string_view saleId) {
    if (SaleHistoryInfo* info = find(saleId)) {
        info->timeSaleFinished = time;
    }
}

void SaleHistory::setSaleBought(bool hasBought, std::string_view saleId) {
    if (SaleHistoryInfo* info = find(saleId)) {
        info->hasSaleBought = hasBought;
    }
}

void SaleHistory::addCustomParameters(std::string_view saleId, const JSONObject& parameters) {
    if (SaleHistoryInfo* info = find(saleId)) {
        info->customParameters = parameters.clone();
    }
}

// Appends without looking for an older entry. A second one with the same id would stay hidden
// behind the first, so ask isContainsSale beforehand.
void SaleHistory::addNewHistoryInfo(ISaleInfo& info, BackendTime endTime) {
    saleHistoryInfo.push_back({.saleId = info.saleId(),
                               .hasSaleBought = false,
                               .timeSaleFinished = endTime,
                               .customParameters = info.getSaleParameters()});
}

JSONObject SaleHistory::toJSON() const {
    return {{"saleHistoryInfo", saleHistoryInfo}};
}

void SaleHistory::fromJSON(const JSONObject& json) {
    json.read("saleHistoryInfo", saleHistoryInfo);
    // Runs after the read, on the loaded list; the entries that stay keep their order.
    std::erase_if(saleHistoryInfo, [](const SaleHistoryInfo& info) { return info.saleId.empty(); });
}

JSONObject SaleRestartInfo::toJSON() const {
    return {{"saleId", saleId}, {"timeTillSaleEnd", timeTillSaleEnd}};
}

void SaleRestartInfo::fromJSON(const JSONObject& json) {
    json.read("saleId", saleId).read("timeTillSaleEnd", timeTillSaleEnd);
}

JSONObject SaleRestartInfoContainer::toJSON() const {
    return {{"salesInfoList", salesInfoList}};
}

void SaleRestartInfoContainer::fromJSON(const JSONObject& json) {
    json.read("salesInfoList", salesInfoList);
}

JSONObject OfferStatus::toJSON() const {
    return {{"offerVariant", offerVariant}, {"isBought", isBought}};
}

void OfferStatus::fromJSON(const JSONObject& json) {
    json.read("offerVariant", offerVariant).read("isBought", isBought);
}

// Explicit instantiation emits the members of Section for these two types here, where other source
// files can link to them.
template class Section<SaleHistory>;
template class Section<std::vector<SaleRestartInfo>>;
