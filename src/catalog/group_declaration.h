#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "catalog/merge_item_group.h"

/// The vocabulary in which the item groups are written down.
namespace catalog {

/// A level name, and how many levels in a row bear it.
struct LevelName {
    LevelName(std::string name, int count = 1) : name(std::move(name)), count(count) {}
    LevelName(const char* name, int count = 1) : name(name), count(count) {}

    std::string name;
    int count;
};

/// One weighted draw over the levels of one or more groups.
using Draw = std::vector<ProducedGroup>;

/// How one level of a group produces.
struct Production {
    MergeItem::ProductionMode mode = MergeItem::ProductionMode::EnergyProduction;
    int batch = 0;
    /// Time in which a whole batch comes back; 0 for a producer that never refills.
    int64_t refill = 0;
    /// Items released in the producer's whole life; 0 for no limit.
    int limit = 0;
    Draw draw;
};

/// Writes down one item group. Each call adds what sets some of its levels apart from a plain
/// chain.
class GroupDeclaration {
public:
    GroupDeclaration(std::string id, std::string displayName, const std::vector<LevelName>& names);

    /// Rarities from level 0 upwards; the discoveries derive those left out.
    GroupDeclaration& rarity(std::initializer_list<float> byLevel);
    /// Sets a flag on every level from `first` to `last`, by default on all of them.
    GroupDeclaration& flag(bool MergeItem::* flag, int first = 0, int last = TOP);
    GroupDeclaration& produces(int level, Production production);
    /// Makes the levels from `first` upwards pay these amounts when they are collected.
    GroupDeclaration& pays(MergeConsumableType type, int first, std::initializer_list<int> amounts);

    MergeItem& level(int level);
    const std::string& id() const { return id_; }
    const std::string& displayName() const { return displayName_; }
    std::vector<MergeItem>& levels() { return levels_; }

private:
    static constexpr int TOP = -1;

    std::string id_;
    std::string displayName_;
    std::vector<MergeItem> levels_;
};

using Declarations = std::vector<GroupDeclaration>;

/// A row of a generator's table: an energy producer that refills over time.
struct GeneratorLevel {
    int level;
    int batch;
    int64_t refill;
    Draw draw;
};

GroupDeclaration chain(std::string id, std::string displayName, float rarity,
                       const std::vector<LevelName>& names);
GroupDeclaration generator(std::string id, std::string displayName, float rarity,
                           const std::vector<LevelName>& names,
                           const std::vector<GeneratorLevel>& producingLevels);

/// A draw that always gives this level of the group.
ProducedGroup only(std::string groupId, int level = 0);

/// An entry of a chest's contents, and how many times in a row it comes.
struct ChestEntry {
    // Out of line, and taking the draw by reference: a chest's table writes hundreds of entries as
    // temporaries, and making, copying and freeing each inline took most of its compile.
    ChestEntry(const ProducedGroup& draw, int times = 1);
    ChestEntry(const ChestEntry& other);
    ~ChestEntry();

    ProducedGroup draw;
    int times;
};
using ChestContents = std::vector<ChestEntry>;

/// Contents whose every entry names one item.
MergeProducedItems sequence(const ChestContents& contents);
/// Contents whose n-th item is drawn from the n-th entry.
MergeProducedItems drawnSequence(const ChestContents& contents);

/// One level of a chest.
struct ChestLevel {
    /// 0 for a chest that needs no opening.
    int64_t opensIn;
    int items;
    MergeProducedItems contents;
};

struct ShineColor {
    int red;
    int green;
    int blue;
};
inline constexpr ShineColor GIFT_SHINE{200, 255, 125};

GroupDeclaration chest(std::string id, const std::string& displayName,
                       const std::vector<ChestLevel>& levels, ShineColor shine = GIFT_SHINE);
/// A chest of five items that each arrive under a web.
GroupDeclaration webChest(std::string id, const std::string& displayName, ChestContents contents);

Declarations mainGenerators();
Declarations mainChains();
Declarations retiredGroups();
Declarations currencies();
Declarations boosters();
Declarations webChests();
Declarations giftChests();
Declarations eventGroups();

} // namespace catalog
