/*
 * Keeps the player's progressive price records as a list looked up by `progressiveId`, and reads
 * and writes them as JSON. The list is searched from the front, and new records go in through one
 * add-or-replace call.
 */
#include "economy/boosters/player_progressive_prices.h"

#include "backend/player/section_definition.h"
#include "core/json/json.h"
#include "framework/util/linq_extensions.h"

#include <algorithm>

JSONObject ProgressivePrices::toJSON() const {
    return {{"currentStep", currentStep},
            {"lastUsageTime", lastUsageTime},
            {"progressiveId", progressiveId}};
}

void ProgressivePrices::fromJSON(const JSONObject& json) {
    json.read("currentStep", currentStep)
        .read("lastUsageTime", lastUsageTime)
        .read("progressiveId", progressiveId);
}

std::optional<ProgressivePrices>
PlayerProgressivePrices::getProgressivePrice(const std::string& priceId) const {
    const auto found =
        std::ranges::find(progressivePrices, priceId, &ProgressivePrices::progressiveId);
    // The caller gets a copy, so a change to it reaches the list only when it is handed to
    // `createNewOrUpdate`. An unknown id gives no value.
    return found == progressivePrices.end() ? std::nullopt : std::optional(*found);
}

void PlayerProgressivePrices::createNewOrUpdate(const ProgressivePrices& record) {
    LinqExtensions::AddOrReplaceById(progressivePrices, record, &ProgressivePrices::progressiveId);
}

void PlayerProgressivePrices::fromJSON(const JSONObject& json) {
    json.read("progressivePrices", progressivePrices);
}

// Explicitly instantiates the section template for this type, so its members are compiled here.
template class Section<PlayerProgressivePrices>;
