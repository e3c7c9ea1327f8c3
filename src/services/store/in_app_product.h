#pragma once

#include "services/store/in_app_price.h"
#include "services/store/native_product.h"

/// Something that is sold for real money: a product or a subscription.
class IPurchasableProduct : public Object {
public:
    explicit IPurchasableProduct(const InAppPrice& registeredPrice)
        : price(registeredPrice), virtualPrice(registeredPrice) {}

    /// The game's id, and the store's; both are set by registering it.
    std::string id;
    std::string storeId;
    /// The name under which the store lists it, in the player's language.
    std::string title;
    /// What the player is shown: the store's local price, once that is known.
    InAppPrice price;
    /// The price it was registered with.
    InAppPrice virtualPrice;
    /// Empty until the store is initialised.
    Ref<INativeProduct> nativeProduct;
    /// The store holds a purchase of it that the game has not granted yet.
    bool isPending = false;
};

/// A product that is bought once and then granted.
class InAppProduct : public IPurchasableProduct {
public:
    using IPurchasableProduct::IPurchasableProduct;

    static Ref<InAppProduct> create(int category, Decimal amount, std::string currency);
    static Ref<InAppProduct> create(Decimal amount, std::string currency);

    bool isNonConsumable = false;
    /// The economy's payment category, as its number.
    int category = 0;
};
