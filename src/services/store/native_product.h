#pragma once

#include "platform/base/object.h"

#include <cstdint>
#include <optional>
#include <string>

struct StoreListing;

/// A product as the platform's store sees it, with its latest purchase.
class INativeProduct : public Object {
public:
    virtual std::optional<std::string> transactionID() const = 0;
    virtual std::optional<std::string> storeProductId() const = 0;
    virtual Ref<StoreListing> getUnderlyingProduct() const = 0;
    virtual std::optional<std::string> getReceipt() const = 0;
};

/// Wraps one listing of the store, which may be absent.
class StoreNativeProduct : public INativeProduct {
public:
    explicit StoreNativeProduct(Ref<StoreListing> product) : product_(std::move(product)) {}

    std::optional<std::string> transactionID() const override;
    std::optional<std::string> storeProductId() const override;
    Ref<StoreListing> getUnderlyingProduct() const override { return product_; }
    std::optional<std::string> getReceipt() const override;

private:
    Ref<StoreListing> product_;
};

class StoreNativeSubscription : public StoreNativeProduct {
public:
    using StoreNativeProduct::StoreNativeProduct;

    /// In milliseconds since 1970; nothing unless the store says that the player is subscribed.
    std::optional<std::int64_t> expirationDate() const;
};

/// A purchase that never happened, with which developers exercise the payment analytics.
class TestProduct : public StoreNativeProduct {
public:
    explicit TestProduct(std::string transactionId, std::optional<std::string> receipt = {},
                         Ref<StoreListing> product = {})
        : StoreNativeProduct(std::move(product)), transactionId_(std::move(transactionId)),
          receipt_(std::move(receipt)) {}

    std::optional<std::string> transactionID() const override { return transactionId_; }
    std::optional<std::string> getReceipt() const override { return receipt_; }

private:
    std::string transactionId_;
    std::optional<std::string> receipt_;
};

/// The signed description of a purchase, taken out of its receipt.
struct InAppGooglePlayInfo {
    /// Nothing when there is no purchase, or its receipt lacks a part.
    static std::optional<InAppGooglePlayInfo> getInfo(const StoreListing& product);

    std::string signature;
    std::string jsonData;
};
