/*
 * Remembers which variant of a decor offer the player has, storing its index and looking up the
 * rest in the offer's own list. Reordering that list therefore changes what a stored index means.
 */
#include "hero_decor/decor_offer.h"

#include "core/json/json.h"
#include "core/storage/secured_key_value.h"

JSONObject DecorVariantData::toJSON() const {
    return JSONObject{{"offerId", offerId}};
}

void DecorVariantData::fromJSON(const JSONObject& json) {
    json.read("offerId", offerId);
}

DecorVariantData DecorOffer::getCurrentDecorVariant() {
    loadCurrentDecorVariant();
    if (!currentDecorVariant) {
        cacheCurrentDecorVariant(0);
    }
    // Returned as a copy, so a read that finishes later cannot change what the caller holds.
    return *currentDecorVariant;
}

void DecorOffer::cacheCurrentDecorVariant(int offerIndex) {
    currentDecorVariant = getDecorVariantByIdOrDefault(offerIndex);
    SecuredKeyValue::writeAsyncLater(storageId(), *currentDecorVariant);
}

Task<void> DecorOffer::loadCurrentDecorVariant() {
    // Keeps the offer alive while the coroutine waits for the store.
    const Ref<DecorOffer> self(this);
    const std::optional<DecorVariantData> stored =
        co_await SecuredKeyValue::readAsync<DecorVariantData>(storageId());
    if (stored) {
        self->currentDecorVariant = self->getDecorVariantByIdOrDefault(stored->offerId);
    } else {
        // A short entry is read at once, before the first answer could store its choice.
        self->cacheCurrentDecorVariant(0);
    }
}

const DecorVariantData& DecorOffer::getDecorVariantByIdOrDefault(int offerId) const {
    const std::vector<DecorVariantData>& variants = decorVariants();
    // With one variant in the list, a stored 3 or -1 gives variant 0.
    if (offerId < 0 || offerId >= static_cast<int>(variants.size())) {
        return variants.front();
    }
    return variants[offerId];
}
