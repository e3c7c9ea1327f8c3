#pragma once

#include "catalog/merge_item_quantity.h"
#include "economy/rewards/transaction_benefit.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "popups/store/payer_offers.h"

#include <array>

class MergeItem;

/// One chest put into a benefit slot: the chest variant it came from, and what it holds.
struct ChosenChestSlot : Object {
    ChosenChestSlot(int index, MergeItemQuantity chest) : index(index), chest(std::move(chest)) {}

    /// Its place among the manager's `bundleChests`.
    int index;
    MergeItemQuantity chest;
};

/// A complete bundle: a chest in every benefit slot, and what the purchase grants.
struct BuildBundleParams {
    /// The very same slots in the same order; the benefit is not compared.
    bool operator==(const BuildBundleParams& other) const;

    std::vector<Ref<ChosenChestSlot>> chosenChests;
    std::optional<TransactionBenefit> benefit;
};

/// Two levels of one chest group: the one that fills a slot in numbers, and the one that stands
/// for many of them.
struct BuildBundleChestDefinition {
    /// None when the catalog lacks either level.
    static std::optional<BuildBundleChestDefinition> createDefinition(std::string_view groupId,
                                                                      int baseLevel, int highLevel);

    const MergeItem* baseLevelChest = nullptr;
    const MergeItem* highLevelChest = nullptr;
};

/// The Fashion bundle: the price list's benefit of one offer, chosen by the player's average
/// check, and two slots that the player fills with chests, each worth about half of what the price
/// pays beyond the fixed crystals. The first purchases get extra value.
class BuildBundleManager : public Manager<BuildBundleManager> {
public:
    static constexpr int REQUIRED_PLAYER_LEVEL = 5;
    static constexpr const char* PURCHASE_COUNT_BALANCE = "build_bundle_purchase_count";
    static constexpr float SHARE_RARITY_FOR_BONUS_CHEST = 0.3f;
    static constexpr int MAX_BASE_CHESTS_IN_SLOT = 5;
    /// The extra value of the next purchase, by the number bought before it.
    static constexpr std::array<float, 4> BUNDLE_DISCOUNTS{0.3f, 0.3f, 0.1f, 0.1f};
    /// The chest groups offered, in their order.
    static const std::vector<std::string_view>& chestGroups();
    /// The offers, by the player's average check.
    static PayerOffers createBundleOffers();
    /// Those of `chestGroups` that the catalog holds.
    static std::vector<BuildBundleChestDefinition> createChestDefinitions();

    static bool isFeatureEnabled();
    /// Switched on and level 5 reached.
    static bool isFeatureActive();
    /// The extra value at that number of purchases.
    static float discountAt(int purchaseCount);
    /// The number of items of that rarity that a slot of that value holds.
    static int calculateAmount(float slotValue, float itemRarity);
    /// The value of one slot, in rarity units, for an offer of that price and those crystals.
    static float slotMaxRarity(float dollarPrice, int crystals, float discount);
    /// One variant for each definition.
    static std::vector<MergeItemQuantity>
    chestsList(float slotValue, const std::vector<BuildBundleChestDefinition>& definitions);

    void init() override;

    /// Kept until a reset; none without a group for the average check.
    const DailyOffer* getCurrentOffer();
    void resetCurrentOffer() { currentOffer_.reset(); }
    void resetBundleParameters() { setBuildBundleParameters({}); }
    void calculateSlotBaseMaxRarity();
    void createBundleChestsList();
    /// The offer's gift followed by the chosen chests, for the main board; none without an offer
    /// or chests.
    std::optional<TransactionBenefit>
    generateBuildBundleBenefit(const std::vector<Ref<ChosenChestSlot>>& chosenChests);

    const std::vector<MergeItemQuantity>& bundleChests() const { return bundleChests_; }
    const IBehaviorSubjectReadonly<float>& discount() const { return discount_; }
    const IBehaviorSubjectReadonly<BuildBundleParams>& buildBundleParameters() const {
        return buildBundleParameters_;
    }
    void setBuildBundleParameters(BuildBundleParams params);
    float bundleSlotMaxRarity() const { return bundleSlotMaxRarity_; }

private:
    void refreshOfferDiscount(int purchaseCount);

    std::vector<MergeItemQuantity> bundleChests_;
    BehaviorSubject<float> discount_{0};
    BehaviorSubject<BuildBundleParams> buildBundleParameters_;
    std::optional<PayerOffers> bundleOffers_;
    std::vector<BuildBundleChestDefinition> chestDefinitions_;
    float bundleSlotMaxRarity_ = 0;
    std::optional<DailyOffer> currentOffer_;
};
