/*
 * Maps boosters to the board items that stand for them, and sells, checks and counts them in that
 * form. itemOf() is the base of it all: purchases, gifts and icons of a booster's item go by the
 * id it gives. A purchase runs from getBoostersProgressivePurchases(), which fixes the price, to
 * buyBoosterItems(), which charges it, delivers to the board and moves the price on.
 */
#include "board/rules/booster_manager.h"

#include "app/config/game_region.h"
#include "app/icons/global_icon_storage.h"
#include "board/game/board_presentation.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_tables_manager.h"
#include "core/text/translation.h"
#include "economy/boosters/progressive_prices_manager.h"
#include "economy/wallet/wallet_managers.h"

#include <algorithm>

namespace {

constexpr bool SELLS_SINGLY = GameRegionConfig::currentRegionType == GameRegionType::ChinaIOS;
// Either way a booster costs 25 crystals before progression: 1 for 25, or 3 for 75.
constexpr int OFFER_AMOUNT = SELLS_SINGLY ? 1 : 3;
constexpr int OFFER_PRICE = SELLS_SINGLY ? 25 : 75;

/// The lower levels of these groups are shards, which merge into the booster.
MergeItemId itemOf(Booster booster) {
    // The duplicates share one group and differ by level alone, so a wrong level here would name
    // another booster. Without a default case, compilers can warn when a new enumerator is not
    // handled.
    switch (booster) {
    case Booster::Breakdown:
        return {"booster-split-item", 2};
    case Booster::Supercharger:
        return {"booster-supercharger-item", 2};
    case Booster::CommonDuplicate:
        return {"booster-duplicate-item", 2};
    case Booster::RareDuplicate:
        return {"booster-duplicate-item", 3};
    case Booster::EpicDuplicate:
        return {"booster-duplicate-item", 4};
    }
    // Reached only by a value outside the enumerators; the id is then empty.
    return {};
}

MergeItemBenefit forMainBoard(Booster booster, int amount) {
    return {{itemOf(booster).serializeId(), amount}, BonusGiftExtensions::MAIN_TABLE_ID};
}

/// The message that tells why not, or null when it may be used.
const char* findRefusal(Booster booster, MergeGameRunner& runner, const MergeCell& target) {
    const int emptyCells = runner.mergeMechanics().countEmptyCellsOnTable();
    switch (booster) {
    case Booster::Breakdown:
        // The text speaks of two cells, so it has to change together with the constant.
        return emptyCells < BoosterManager::BOOSTER_SPLIT_NEEDED_EMPTY_CELLS
                   ? LazyTranslation::_("There are no two empty cells on the table")
                   : nullptr;
    case Booster::Supercharger:
        // The generator test stands first, so the content is dereferenced only for a generator.
        // Another kind of target is not refused here.
        return runner.mergeRules().isGenerator(target) &&
                       MergeRules::isGeneratorOverfull(*target.content)
                   ? LazyTranslation::_("You've already used supercharger for this generator")
                   : nullptr;
    // The three duplicates, which need one empty cell.
    default:
        return emptyCells < 1 ? LazyTranslation::_("There are no empty cells on the table")
                              : nullptr;
    }
}

} // namespace

const MergeItem* BoosterManager::getBoosterItem(Booster booster) {
    return itemOf(booster).item();
}

std::string BoosterManager::getBoosterItemId(Booster booster) {
    return itemOf(booster).serializeId();
}

std::string BoosterManager::getBoosterProgressivePriceId(Booster booster) {
    switch (booster) {
    case Booster::Breakdown:
        return ProgressivePricesManager::SPLIT_BOOSTER_PURCHASE_ID;
    case Booster::Supercharger:
        return ProgressivePricesManager::SUPERCHARGER_BOOSTER_PURCHASE_ID;
    // The duplicates share one price id and so one price progression.
    default:
        return ProgressivePricesManager::DUPLICATE_BOOSTER_PURCHASE_ID;
    }
}

Ref<Sprite> BoosterManager::getSpriteByBooster(Booster booster) {
    // The icon is looked up by the enumerator's name, so renaming an enumerator needs the icon
    // renamed too.
    return GlobalIconStorage::Instance().boosterIcons.getIcon(enumName(booster));
}

// Shows the player the reason when it refuses, so it belongs to an actual attempt and is no silent
// query. findRefusal() only marks its texts for translation; they are translated here, when shown.
bool BoosterManager::canApplyBoosterToItem(Booster booster, MergeGameRunner& runner,
                                           const MergeCell& target) {
    const char* refusal = findRefusal(booster, runner, target);
    if (refusal) {
        runner.animationsLogic().showMessage(Translation::_(refusal));
    }
    return !refusal;
}

std::optional<PaymentConfirmationInfo>
BoosterManager::getBoostersPurchaseConfirmation(const TransactionBenefit& gift) {
    // Counts the kinds of booster, not the units: three of one kind get a confirmation, while two
    // kinds, or none, do not.
    if (BoostersItemQuantityReader::getBoostersItemQuantities(gift).size() != 1) {
        return std::nullopt;
    }
    return PaymentConfirmationInfo();
}

std::vector<BoosterStorePurchase> BoosterManager::getBoostersProgressivePurchases() const {
    ProgressivePricesManager& prices = ProgressivePricesManager::Instance();
    std::vector<BoosterStorePurchase> offers;
    for (const Booster booster : {Booster::Breakdown, Booster::Supercharger}) {
        const std::string priceId = getBoosterProgressivePriceId(booster);
        // Has to come before the price is read, so that the offer carries the current one.
        prices.updateProgressivePrices(priceId);
        offers.push_back({booster, OFFER_PRICE, prices.getProgressivePrice(priceId, OFFER_PRICE),
                          forMainBoard(booster, OFFER_AMOUNT)});
    }
    return offers;
}

void BoosterManager::buyBoosterItems(RefererCategory category, const BoosterStorePurchase& offer,
                                     const CurrentEvent& currentEvent) const {
    CrystalsManager& crystals = CrystalsManager::Instance();
    // Too few crystals end the purchase without a message and with nothing changed.
    if (!crystals.isEnoughCrystals(offer.progressiveCrystalPrice)) {
        return;
    }
    const MergeItemBenefit& items = offer.mergeItemBenefit;
    // Charges the price stored in the offer and does not read it again, so the player pays what
    // the offer held even if the progression has moved since.
    crystals.subtractCrystals("booster-" + enumName(offer.booster), offer.progressiveCrystalPrice,
                              category, TransactionBenefit::mergeItemBenefit(items), currentEvent);
    MergeTablesManager::Instance()
        .getTableControllerByIdOrMain(items.tableId)
        ->addItemsToTable({items}, true);
    // Comes after payment and delivery, so the step in price affects the next offer and not this
    // one.
    ProgressivePricesManager::Instance().buyProgressiveElement(
        getBoosterProgressivePriceId(offer.booster));
}

namespace BoostersItemQuantityReader {

int getBoosterItemQuantity(const TransactionBenefit& gift, Booster booster) {
    // Compares the full id, level included, so shards are not counted as boosters. The first
    // matching entry gives the amount.
    const auto found = std::ranges::find(gift.mergeItems, itemOf(booster).serializeId(),
                                         &MergeItemBenefit::mergeItemSerializationId);
    return found == gift.mergeItems.end() ? 0 : found->amount;
}

OrderedMap<Booster, int> getBoostersItemQuantities(const TransactionBenefit& gift) {
    OrderedMap<Booster, int> quantities;
    for (const Booster booster : BoosterManager::SupportedBoosters) {
        // Boosters that the gift lacks get no entry, so the size of the map is the number of
        // kinds; getBoostersPurchaseConfirmation() relies on that.
        if (const int quantity = getBoosterItemQuantity(gift, booster); quantity > 0) {
            quantities.set(booster, quantity);
        }
    }
    return quantities;
}

void setBoosterItemQuantity(TransactionBenefit& gift, Booster booster, int quantity) {
    // Appends without looking for an earlier entry, so it suits a gift that does not hold this
    // booster yet.
    gift.mergeItems.push_back(forMainBoard(booster, quantity));
}

void setBoostersItemQuantities(TransactionBenefit& gift, const OrderedMap<Booster, int>& boosters) {
    for (const auto& [booster, quantity] : boosters) {
        setBoosterItemQuantity(gift, booster, quantity);
    }
}

} // namespace BoostersItemQuantityReader
