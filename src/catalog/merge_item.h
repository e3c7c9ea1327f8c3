#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/merge_produced_items.h"
#include "catalog/merge_required_items.h"
#include "platform/base/geometry.h"
#include "platform/base/named_enum.h"

enum class MissionType;

/// What collecting an item grants.
NAMED_ENUM(MergeConsumableType, None, Experience, Coins, Energy, Crystals, PiggyBank,
           UnlimitedEnergy, Candies, Tickets, ChristmasLollipop);

enum class MergeBoosterType {
    None,
    BreakdownBooster,
    SuperchargerBooster,
    CommonDuplicateBooster,
    RareDuplicateBooster,
    EpicDuplicateBooster,
};

/// How a mixer's requests are reported to analytics, each as a mission.
struct MixerAnalyticsInfo {
    static constexpr const char* ANALYTICS_CATEGORY = "item.mixer";

    MissionType reportAsTaskType{};
    /// Every "{id}" in it stands for the number of the request.
    std::string reportTaskIdPattern;

    std::string getMissionId(std::string_view taskId) const;
};

/// One level of an item group. The catalog owns every item for the life of the process, so the rest
/// of the game holds plain pointers and may compare them.
struct MergeItem {
    enum class MergeAbility { Mergeable, NonMergeable };

    enum class ProductionMode {
        NoProduction,
        /// A generator: each tap costs one energy.
        EnergyProduction,
        FreeProduction,
        /// A case: a tap costs one energy, and once used up it falls back one level.
        DowngradeProduction,
        /// Fills its free neighbours without a tap.
        EmptySpaceProduction,
    };

    enum class ProductionRenewals {
        NoConstrains,
        /// Charges come back over time.
        TimeConstrained,
        /// Must be started, and opens after a time.
        TimeConstrainedLockedChest,
        /// A mixer: must be fed before it produces.
        RequireItems,
    };

    enum class SpecialItemType { None, Mixer };

    static constexpr float RARITY_TO_DOLLARS = 50;

    /// A translation key holding the English name.
    std::string displayName;
    /// Counted from 0; the player sees displayLevel().
    int level = 0;
    std::string groupId;
    MergeAbility mergeAbility = MergeAbility::Mergeable;
    ProductionMode productionMode = ProductionMode::NoProduction;
    ProductionRenewals productionRenewals = ProductionRenewals::NoConstrains;
    SpecialItemType specialItemType = SpecialItemType::None;
    std::optional<MixerAnalyticsInfo> mixerAnalyticsInfo;

    /// The item's worth, 0 for unknown. The discoveries derive it and the two prices.
    float rarity = 0;
    bool forbidRarityOverride = false;
    /// The tint of its shine on the board.
    Color highlightColor;
    int sellPrice = 0;
    /// In crystals.
    int purchasePrice = 0;
    bool prohibitSelling = false;
    /// Keeps it out of the flash sales, and out of bubbles unless allowBubble is set.
    bool prohibitAdvertising = false;

    /// Items that it may ever produce; 0 for no limit.
    int productionLimit = 0;
    int productionItemsInBatch = 0;
    /// Charges restored by one paid speed-up; 0 for the whole batch.
    int productionSpeedUpStep = 0;
    bool productionStartEmpty = false;
    /// Milliseconds in which a whole batch comes back, or in which a locked chest opens.
    int64_t productionBatchRespawn = 0;
    /// An empty-space producer that has nowhere to put its products turns into one itself.
    bool destroyOnFullRespawn = false;
    bool allowBubble = false;
    /// Charges that a generator which ran empty must regain before it produces again.
    int minBatchSize = 0;

    bool giftOnly = false;
    /// Sellable only while enough generators of its group remain.
    bool allowSellingIfNotLast = false;
    bool allowSelling = false;
    bool forceSplitBoosterApply = false;

    /// When set, the catalog puts that item in this one's place.
    std::string replaceWithGroupId;
    int replaceWithLevel = 0;

    MergeConsumableType mergeConsumableType = MergeConsumableType::None;
    int consumableAmount = 0;
    MergeBoosterType mergeBoosterType = MergeBoosterType::None;
    std::optional<MergeProducedItems> producedItems;
    std::optional<MergeRequiredItems> requiredItems;

    /// The info pop-up shows its chain even if it is the only member.
    bool showInInfoPopup = false;
    bool hideInCreatedFrom = false;
    bool hideInfoButton = false;
    /// A translation key, added to its description in the info panel.
    std::string customInfoText;

    /// Gives the item its place in a group.
    void placeIn(const std::string& group, int levelInGroup);

    /// The group id, a colon and the level: "makeup-item:2".
    const std::string& serializeId() const { return id_; }
    int displayLevel() const { return level + 1; }
    bool hasRarity() const { return rarity > 0; }
    bool isMergeable() const { return mergeAbility == MergeAbility::Mergeable; }
    /// Milliseconds in which one charge comes back.
    int64_t itemRespawnTime() const {
        return productionItemsInBatch == 0 ? 0 : productionBatchRespawn / productionItemsInBatch;
    }

    bool operator==(const MergeItem& other) const {
        return level == other.level && groupId == other.groupId;
    }

    static constexpr float dollarRarity(float dollars) { return dollars * RARITY_TO_DOLLARS; }
    static constexpr float rarityToDollars(float rarity) { return rarity / RARITY_TO_DOLLARS; }
    static constexpr int64_t hours(int64_t count) { return count * 3'600'000; }
    static constexpr int64_t minutes(int64_t count) { return count * 60'000; }

private:
    std::string id_;
};

using MergeItems = std::vector<const MergeItem*>;
