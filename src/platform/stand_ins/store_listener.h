#pragma once

#include "platform/base/named_enum.h"
#include "platform/base/object.h"

struct StoreListing;

NAMED_ENUM(StoreInitFailure, PurchasingUnavailable, NoProductsAvailable, AppNotKnown);
NAMED_ENUM(StorePurchaseFailure, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
           SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown);

/// Hears the store's answers, each in a later frame than the question.
class StoreListener {
public:
    virtual ~StoreListener() = default;

    virtual void onInitialized() = 0;
    virtual void onInitializeFailed(StoreInitFailure reason) = 0;
    /// A paid purchase. It is reported again at every start until it is confirmed.
    virtual void processPurchase(const Ref<StoreListing>& listing) = 0;
    virtual void onPurchaseFailed(const Ref<StoreListing>& listing,
                                  StorePurchaseFailure reason) = 0;
    /// The order is taken, but its outcome comes later through `processPurchase`, perhaps only at
    /// a later start.
    virtual void onPurchaseDeferred(const Ref<StoreListing>& listing) = 0;
};
