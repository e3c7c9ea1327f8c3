/*
 * Works out a bundle that the player fills with chests: which offer fits the player's payments,
 * how much rarity a slot may hold, and how many chests of each group that buys. `init` comes
 * first, as it creates the offers and chest definitions that the other steps read.
 * `calculateSlotBaseMaxRarity` must then run before `createBundleChestsList`, which uses its
 * result. A new purchase count updates only `discount_`; the slot's rarity and the chest list keep
 * their old values until those two methods run again.
 */
#include "popups/store/build_bundle/build_bundle_manager.h"

#include "app/config/game_features.h"
#include "backend/player/local_api.h"
#include "catalog/items_list.h"
#include "catalog/merge_item.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/payer_statistics.h"
#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "economy/wallet/balances_manager.h"

#include <cmath>

namespace {

constexpr float SLOT_SHARE = 0.5f;
constexpr float CRYSTALS_PER_DOLLAR = 50;

struct Band {
    PaymentProductId offer;
    int min;
    std::optional<int> max;
};

// Neighbouring bands share a bound, so 4 appears in the first and the second; the lookup in
// `PayerOffers` decides between them. The last band has no upper bound.
const Band BANDS[] = {
    {ProductId::RoyalBundleOffer1, 0, 4},
    {ProductId::RoyalBundleOffer2, 4, 9},
    {ProductId::RoyalBundleOffer3, 9, 19},
    {ProductId::RoyalBundleOffer4, 19, std::nullopt},
};

} // namespace

bool BuildBundleParams::operator==(const BuildBundleParams& other) const {
    return chosenChests == other.chosenChests;
}

// Gives nothing unless both levels exist, so `chestsList` can use both pointers without a check.
std::optional<BuildBundleChestDefinition>
BuildBundleChestDefinition::createDefinition(std::string_view groupId, int baseLevel,
                                             int highLevel) {
    const ItemsList& items = ItemsList::Instance();
    const MergeItem* base = items.getItem(groupId, baseLevel);
    const MergeItem* high = items.getItem(groupId, highLevel);
    if (!base || !high) {
        return std::nullopt;
    }
    return BuildBundleChestDefinition{base, high};
}

// The views point at string literals and the vector is static, so the result stays valid as long
// as the program runs.
const std::vector<std::string_view>& BuildBundleManager::chestGroups() {
    static const std::vector<std::string_view> groups{
        "chest-gift-makeupspa-creator", "chest-gift-clothes-creator",
        "chest-gift-furniture",         "chest-gift-homedecor-creator",
        "chest-gift-shoes-creator",     "chest-gift-hair-tools-creator",
        "chest-gift-jewelry-creator",   "chest-gift-hats-creator",
        "chest-gift-cameras-creator",   "chest-gift-plants-creator",
    };
    return groups;
}

// The table is given all product ids before any group asks it to generate offers from them. Each
// group gets the offers of a single id.
PayerOffers BuildBundleManager::createBundleOffers() {
    std::vector<PaymentProductId> ids;
    for (const Band& band : BANDS) {
        ids.push_back(band.offer);
    }
    PayerOffers table(ids);
    for (const Band& band : BANDS) {
        table.addGroup({table.generateOffersByIds({band.offer}), band.min, band.max});
    }
    return table;
}

// Pairs level 0 with level 2 of each group. A group that lacks either is left out, and the others
// keep their order.
std::vector<BuildBundleChestDefinition> BuildBundleManager::createChestDefinitions() {
    std::vector<BuildBundleChestDefinition> definitions;
    for (const std::string_view group : chestGroups()) {
        if (auto definition = BuildBundleChestDefinition::createDefinition(group, 0, 2)) {
            definitions.push_back(*definition);
        }
    }
    return definitions;
}

bool BuildBundleManager::isFeatureEnabled() {
    return GameFeatures::buildBundleFeature();
}

bool BuildBundleManager::isFeatureActive() {
    return isFeatureEnabled() && LevelManager::currentLevel() >= REQUIRED_PLAYER_LEVEL;
}

// The count itself is the index, so a player without purchases gets the first entry. Beyond either
// end of the table there is no discount.
float BuildBundleManager::discountAt(int purchaseCount) {
    return purchaseCount >= 0 && purchaseCount < std::ssize(BUNDLE_DISCOUNTS)
               ? BUNDLE_DISCOUNTS[purchaseCount]
               : 0;
}

// Counts the whole chests that fit, plus one if the rest is a large enough share of another. A
// value of 25 at rarity 10 gives 2 and a rest of 5, which adds a third chest if the share is at
// most 0.5.
int BuildBundleManager::calculateAmount(float slotValue, float itemRarity) {
    // Keeps the division below from a rarity of zero.
    if (itemRarity <= 0) {
        return 0;
    }
    const int whole = static_cast<int>(slotValue / itemRarity);
    const float rest = std::fmod(slotValue, itemRarity);
    return whole + (rest >= SHARE_RARITY_FOR_BONUS_CHEST * itemRarity ? 1 : 0);
}

// The discount raises the worth of the bundle instead of lowering its price, and the negative
// divisor takes the offer's crystals off that worth. A price of 10 with a discount of 0.2 and 100
// crystals leaves 12 - 2 = 10 dollars, whose rarity is then halved for one slot.
float BuildBundleManager::slotMaxRarity(float dollarPrice, int crystals, float discount) {
    const float dollars =
        (discount + 1) * dollarPrice + static_cast<float>(crystals) / -CRYSTALS_PER_DOLLAR;
    return MergeItem::dollarRarity(dollars) * SLOT_SHARE;
}

// Each definition yields one entry, even with an amount of 0. When the base chests would be too
// many, the high level replaces them, its amount worked out afresh from the same slot value and
// not capped.
std::vector<MergeItemQuantity>
BuildBundleManager::chestsList(float slotValue,
                               const std::vector<BuildBundleChestDefinition>& definitions) {
    std::vector<MergeItemQuantity> chests;
    for (const BuildBundleChestDefinition& definition : definitions) {
        const int base = calculateAmount(slotValue, definition.baseLevelChest->rarity);
        if (base <= MAX_BASE_CHESTS_IN_SLOT) {
            chests.push_back({definition.baseLevelChest->serializeId(), base});
        } else {
            chests.push_back({definition.highLevelChest->serializeId(),
                              calculateAmount(slotValue, definition.highLevelChest->rarity)});
        }
    }
    return chests;
}

void BuildBundleManager::init() {
    // With the feature off, `bundleOffers_` is left unset here, and `getCurrentOffer` returns null
    // without it.
    if (!isFeatureEnabled()) {
        return;
    }
    bundleOffers_ = createBundleOffers();
    chestDefinitions_ = createChestDefinitions();
    BalancesManager::Instance()
        .getBalance(PURCHASE_COUNT_BALANCE)
        .subscribe(LocalApi::ManagersContext(),
                   {this, [this](const int& count) { refreshOfferDiscount(count); }});
}

// The first offer found is kept, so a later change of the average payment does not swap it. A
// failed search is not remembered and runs again at the next call.
const DailyOffer* BuildBundleManager::getCurrentOffer() {
    if (currentOffer_) {
        return &*currentOffer_;
    }
    if (!bundleOffers_) {
        return nullptr;
    }
    // The bands have whole bounds, so the average is rounded first. In the default rounding mode
    // halves go to the even number: 4.5 becomes 4, and 5.5 becomes 6.
    const int check = static_cast<int>(std::nearbyint(PayerStatistics::getAverageCheck()));
    const PayerGroup* group = bundleOffers_->getPayerGroupByPaymentsSum(check);
    if (!group || group->offers.empty()) {
        return nullptr;
    }
    currentOffer_ = group->offers.front();
    return &*currentOffer_;
}

void BuildBundleManager::refreshOfferDiscount(int purchaseCount) {
    discount_.setValue(discountAt(purchaseCount));
}

// Without an offer or its product the previous slot rarity stays. The discount is the one in force
// at the time of the call.
void BuildBundleManager::calculateSlotBaseMaxRarity() {
    const DailyOffer* offer = getCurrentOffer();
    if (!offer || !offer->productId) {
        return;
    }
    const float price = static_cast<float>(
        PricelistManager::Instance().getDollarPrice(offer->productId->productId));
    bundleSlotMaxRarity_ = slotMaxRarity(price, offer->gift.crystals, discount_.value());
}

void BuildBundleManager::createBundleChestsList() {
    bundleChests_ = chestsList(bundleSlotMaxRarity_, chestDefinitions_);
}

// One empty slot voids the whole benefit, so a half-filled bundle yields nothing.
std::optional<TransactionBenefit> BuildBundleManager::generateBuildBundleBenefit(
    const std::vector<Ref<ChosenChestSlot>>& chosenChests) {
    const DailyOffer* offer = getCurrentOffer();
    if (!offer || chosenChests.empty()) {
        return std::nullopt;
    }
    // A copy, so the chests added below do not pile up in the stored offer's gift.
    TransactionBenefit benefit = offer->gift;
    for (const Ref<ChosenChestSlot>& slot : chosenChests) {
        if (!slot) {
            return std::nullopt;
        }
        benefit.mergeItems.push_back(
            slot->chest.toMergeItemBenefit(BonusGiftExtensions::MAIN_TABLE_ID));
    }
    return benefit;
}

void BuildBundleManager::setBuildBundleParameters(BuildBundleParams params) {
    // The comparison looks at the chosen chests alone, so parameters that differ in nothing else
    // are not stored.
    if (!(params == buildBundleParameters_.value())) {
        buildBundleParameters_.setValue(std::move(params));
    }
}
