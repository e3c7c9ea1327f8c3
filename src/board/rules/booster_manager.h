#pragma once

#include "economy/boosters/booster.h"
#include "economy/rewards/benefit_processor.h"
#include "framework/patterns/manager.h"

#include <array>

class MergeGameRunner;
class Sprite;
struct MergeCell;

/// One booster offer of the store.
struct BoosterStorePurchase {
    Booster booster = Booster::Breakdown;
    /// The basic price, and what it has risen to.
    int crystalsPrice = 0;
    int progressiveCrystalPrice = 0;
    MergeItemBenefit mergeItemBenefit;
};

/// Knows which items are boosters, when one may be used, and what the store sells them for.
class BoosterManager : public Manager<BoosterManager> {
public:
    static constexpr std::array SupportedBoosters{Booster::Breakdown, Booster::Supercharger,
                                                  Booster::CommonDuplicate, Booster::RareDuplicate,
                                                  Booster::EpicDuplicate};
    static constexpr int BOOSTER_SUPERCHARGER_MULTIPLICATOR = 2;
    static constexpr float BOOSTER_COMMON_DUPLICATE_MAX_RARITY = 30;
    static constexpr float BOOSTER_RARE_DUPLICATE_MAX_RARITY = 70;
    static constexpr float BOOSTER_EPIC_DUPLICATE_MAX_RARITY = 100;
    static constexpr int BOOSTER_SPLIT_NEEDED_EMPTY_CELLS = 2;

    static const MergeItem* getBoosterItem(Booster booster);
    static std::string getBoosterItemId(Booster booster);
    static std::string getBoosterProgressivePriceId(Booster booster);
    static Ref<Sprite> getSpriteByBooster(Booster booster);

    /// A refusal tells the player why, on the board.
    static bool canApplyBoosterToItem(Booster booster, MergeGameRunner& runner,
                                      const MergeCell& target);
    /// A confirmation when the gift holds exactly one kind of booster.
    static std::optional<PaymentConfirmationInfo>
    getBoostersPurchaseConfirmation(const TransactionBenefit& gift);

    void init() override {}

    /// The store's offers at their prices of now.
    std::vector<BoosterStorePurchase> getBoostersProgressivePurchases() const;
    /// Does nothing when the crystals do not suffice.
    void buyBoosterItems(RefererCategory category, const BoosterStorePurchase& offer,
                         const CurrentEvent& currentEvent) const;
};

/// The boosters among a reward's items.
namespace BoostersItemQuantityReader {

int getBoosterItemQuantity(const TransactionBenefit& gift, Booster booster);
/// Only those that the gift holds, in the order of `SupportedBoosters`.
OrderedMap<Booster, int> getBoostersItemQuantities(const TransactionBenefit& gift);
/// Appends an item for the main board.
void setBoosterItemQuantity(TransactionBenefit& gift, Booster booster, int quantity);
void setBoostersItemQuantities(TransactionBenefit& gift, const OrderedMap<Booster, int>& boosters);

} // namespace BoostersItemQuantityReader
