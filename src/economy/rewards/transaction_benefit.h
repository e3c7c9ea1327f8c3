#pragma once

#include "app/story/decor_id.h"
#include "catalog/merge_item_id.h"
#include "catalog/merge_item_quantity.h"
#include "economy/energy/extra_energy.h"
#include "economy/wallet/player_balances.h"
#include "platform/base/object.h"

/// What a player gets: every reward, and the contents of every product. A plain value, whose
/// copies share nothing. `TransactionBenefitProcessor` grants it.
struct TransactionBenefit {
    static TransactionBenefit coinsBenefit(int amount);
    static TransactionBenefit crystalsBenefit(int amount);
    static TransactionBenefit energyBenefit(int amount);
    static TransactionBenefit unlimitedEnergyBenefit(std::int64_t time);
    static TransactionBenefit avatarBenefit(std::string avatarId);
    static TransactionBenefit taskDecorBenefit(std::vector<DecorId> decorIds);
    static TransactionBenefit mergeItemBenefit(std::string groupId, int level, int amount,
                                               std::string tableId);
    static TransactionBenefit mergeItemBenefit(const std::string& tableId,
                                               const std::vector<MergeItemQuantity>& quantities);
    static TransactionBenefit mergeItemBenefit(MergeItemBenefit item);

    bool hasBenefits() const;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    PlayerBalances balances = {};
    std::vector<DecorId> tasksDecors = {};
    std::vector<MergeItemBenefit> mergeItems = {};
    /// Ids of custom avatars.
    std::vector<std::string> avatars = {};
    std::optional<ExtraEnergy> extraEnergy = {};
    /// The kind of product, which only the price list sets.
    std::optional<std::string> category = {};
    int crystals = 0;
    /// In milliseconds.
    std::int64_t unlimitedEnergy = 0;
    int energy = 0;
    int coins = 0;
    int tickets = 0;
    int experience = 0;
};

/// Building rewards up, and counting what is in them. The adding ones answer the gift itself.
namespace BonusGiftExtensions {

inline constexpr const char* MAIN_TABLE_ID = "main";

TransactionBenefit& addMergeItem(TransactionBenefit& gift, const MergeItemId& mergeItemId,
                                 int amount, std::string tableId);
TransactionBenefit& addMergeItem(TransactionBenefit& gift, MergeItemBenefit benefit);
TransactionBenefit& addDecorId(TransactionBenefit& gift, DecorId decorId);
TransactionBenefit& addBalance(TransactionBenefit& gift, const std::string& balanceId, int value);

/// Every level of a chain that holds a locked chest counts as a chest.
int getChestItemsCount(const TransactionBenefit& gift);
int getCreatorItemsCount(const TransactionBenefit& gift);

/// Sums coins, crystals, experience, energy, unlimited energy, avatars and items, the items by
/// board and then by id in the order first seen. Everything else is left behind.
TransactionBenefit mergeBenefits(const std::vector<TransactionBenefit>& benefits);

} // namespace BonusGiftExtensions
