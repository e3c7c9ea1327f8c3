#pragma once

#include <string>
#include <vector>

#include "catalog/merge_item_quantity.h"
#include "economy/referer.h"
#include "framework/time/backend_time.h"

enum class FlashOfferType { Item, Currency };

/// One slot of a store offer.
struct MergeOfferItem {
    enum class Currency { Crystals = 1, Video = 2, Free = 3 };

    /// The item, and the units that are still for sale.
    MergeItemQuantity itemQuantity;
    /// Crystals for one unit.
    int price = 0;
    Currency currency = Currency::Crystals;
    /// The board that receives what is bought.
    std::string tableId = {};
    RefererCategory placement = RefererCategory::GameStoreFlashSale;
    /// Shown as available even at amount 0. Not saved.
    bool isInfinite = false;
    FlashOfferType offerType = FlashOfferType::Item;
    /// The event currency that one unit of a currency slot grants.
    int quantity = 0;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// What a flash sale offers until a certain time.
struct MergeStoreOffer {
    /// The id of its sale.
    std::string offerId;
    BackendTime validUntil;
    std::vector<MergeOfferItem> offers;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// How often a flash sale has been refreshed for crystals lately.
struct PlayerFlashSaleInfo {
    /// The id of its sale.
    std::string id;
    int saleRefreshStep = 0;
    BackendTime lastRefreshSaleTime;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};
