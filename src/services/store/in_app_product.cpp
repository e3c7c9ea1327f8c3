/*
 * Creates products from a price; the overload with a category calls the other one and then sets
 * the category, which otherwise stays 0.
 */
#include "services/store/in_app_product.h"

Ref<InAppProduct> InAppProduct::create(int category, Decimal amount, std::string currency) {
    Ref<InAppProduct> product = create(amount, std::move(currency));
    product->category = category;
    return product;
}

Ref<InAppProduct> InAppProduct::create(Decimal amount, std::string currency) {
    return makeRef<InAppProduct>(InAppPrice{amount, std::move(currency)});
}
