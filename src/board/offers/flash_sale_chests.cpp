/*
 * Draws one of five web chests by weight; the weights add up to 55, so each heavy chest has 20
 * chances in 55.
 */
#include "board/offers/flash_sale_chests.h"

#include "catalog/items_list.h"
#include "core/util/u_random.h"

const MergeItem& FlashSaleChests::getRandomItem() {
    constexpr std::pair<std::string_view, int> WEIGHTS[] = {
        {"chest-web-makeupspa", 20}, {"chest-web-hair-styling-equipment", 20},
        {"chest-web-shoes", 5},      {"chest-web-clothes", 5},
        {"chest-web-homedecor", 5},
    };
    // The lookup is dereferenced at once, so each id above must exist in the catalogue.
    return *ItemsList::Instance().getItem(URandom::getProbabilityItem(WEIGHTS), 0);
}
