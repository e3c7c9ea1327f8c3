/*
 * Converts offers, their slots and the refresh records to and from JSON. The keys are the stored
 * format, so a toJSON() and its fromJSON() have to change together.
 */
#include "board/offers/merge_store_offer.h"

#include "backend/player/section_definition.h"
#include "core/json/json.h"

JSONObject MergeOfferItem::toJSON() const {
    return {{"item", itemQuantity}, {"price", price},         {"currency", currency},
            {"tableId", tableId},   {"placement", placement}, {"offerType", offerType},
            {"quantity", quantity}};
}

void MergeOfferItem::fromJSON(const JSONObject& json) {
    json.read("item", itemQuantity)
        .read("price", price)
        .readIfPresent("currency", currency)
        .read("tableId", tableId)
        .read("offerType", offerType)
        .read("quantity", quantity);
    // A placement of 0 is not taken over, so a new slot keeps GameStoreFlashSale. In the same way
    // a missing currency leaves it at Crystals.
    if (json.getInt("placement") != 0) {
        json.read("placement", placement);
    }
}

JSONObject MergeStoreOffer::toJSON() const {
    return {{"offerId", offerId}, {"validUntil", validUntil}, {"offers", offers}};
}

void MergeStoreOffer::fromJSON(const JSONObject& json) {
    json.read("offerId", offerId).read("validUntil", validUntil).read("offers", offers);
}

JSONObject PlayerFlashSaleInfo::toJSON() const {
    return {{"lastRefreshSaleTime", lastRefreshSaleTime},
            {"saleRefreshStep", saleRefreshStep},
            {"id", id}};
}

void PlayerFlashSaleInfo::fromJSON(const JSONObject& json) {
    json.read("lastRefreshSaleTime", lastRefreshSaleTime)
        .read("saleRefreshStep", saleRefreshStep)
        .read("id", id);
}

// Explicit instantiations: the code of Section for these two types is generated here, and other
// files can link to it.
template class Section<std::vector<MergeStoreOffer>>;
template class Section<std::vector<PlayerFlashSaleInfo>>;
