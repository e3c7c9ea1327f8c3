/*
 * Proves that each chain of tasks can open, and that its tasks ask only for items whose supply is
 * endless by then. For a chain, the test gathers all the chains it rests on and the highest level
 * among them, and gives Belongings what that level and those chains' prizes bring. It then goes
 * through the chain's own tasks in order, checking each one before its prizes are received. Items
 * are counted by their address, so the board, the rewards and the catalog must share the same
 * MergeItem objects.
 */
#include "task_catalog/tasks_list.h"

#include "board/tables/main_table_builder.h"
#include "catalog/items_list.h"
#include "economy/experience/experience_levels.h"
#include "support/loaded_game.h"

#include <map>

// The catalog's figures are checked by tools/board_tasks/check.py. This proves it against the
// game's own board, clouds, level rewards and chests.

namespace {

/// What the unluckiest player has been given, and what she can make of it.
class Belongings {
public:
    explicit Belongings(int playerLevel) {
        const MainTableBuilder builder;
        const std::vector<TableCloudInfo> clouds = builder.createClouds();
        const Ref<MergeTable> table = builder.createTable();
        for (const MergeCell& cell : *table) {
            const auto hides = [&, at = cell.coordinates](const TableCloudInfo& cloud) {
                const Point from = cloud.position;
                // A cloud of the player's own level is already gone. The far edges are exclusive:
                // a cloud at x 2 with width 3 covers x 2, 3 and 4.
                return cloud.level > playerLevel && at.z == from.z && at.x >= from.x &&
                       at.y >= from.y && at.x < from.x + cloud.size.width &&
                       at.y < from.y + cloud.size.height;
            };
            if (cell.item() && std::none_of(clouds.begin(), clouds.end(), hides)) {
                ++(cell.content->blockingLayers == BlockingLayerType::None ? free_
                                                                           : webbed_)[cell.item()];
            }
        }
        // Stops below the player's level: at level 3 the rewards of levels 1 and 2 are counted.
        for (int level = 1; level < playerLevel; ++level) {
            receive(ExperienceLevels::getInfoAboutLevel(level).rewards);
        }
    }

    void receive(const std::vector<MergeItemQuantity>& items) {
        for (const MergeItemQuantity& each : items) {
            for (int i = 0; i < each.amount; ++i) {
                ++free_[each.item()];
                openIfChest(*each.item());
            }
        }
    }

    /// For each group that can be produced for ever, the lowest level produced.
    std::map<std::string, int> endlessGroups() const {
        std::map<std::string, int> lowest;
        for (const MergeItemGroup& group : ItemsList::Instance().itemGroups()) {
            // What merging one item yields is carried to the next item of the group, so the items
            // must stand in rising order of level.
            int merged = 0;
            for (const MergeItem* item : group.items) {
                const int loose = merged + countIn(free_, item);
                // A limit of 0 means production without end, so a single loose item is enough. It
                // counts even if the merges below then use it up.
                if (loose > 0 && item->productionLimit == 0) {
                    addProducts(*item, lowest);
                }
                // A loose item merged with its webbed twin costs one loose item, a loose pair
                // costs two, so webbed ones go first. With 5 loose and 2 webbed, 2 are freed and
                // the other 3 make one pair, which carries 3 items to the next level.
                const int freed = std::min(loose, countIn(webbed_, item));
                merged = freed + (loose - freed) / 2;
            }
        }
        return lowest;
    }

private:
    using Counts = std::map<const MergeItem*, int>;

    static int countIn(const Counts& counts, const MergeItem* item) {
        return counts.contains(item) ? counts.at(item) : 0;
    }

    static void addProducts(const MergeItem& producer, std::map<std::string, int>& lowest) {
        for (const MergeItem* product :
             producer.producedItems ? producer.producedItems->getProducedItems() : MergeItems()) {
            const auto [entry, isNew] = lowest.try_emplace(product->groupId, product->level);
            entry->second = std::min(entry->second, product->level);
            // An endless product can be merged upwards, so the products of its whole group are
            // followed too, whatever their producers' limits. Going on only for a new group ends
            // the recursion when groups produce each other.
            for (size_t i = 0; isNew && i < groupOf(*product).size(); ++i) {
                addProducts(*groupOf(*product)[i], lowest);
            }
        }
    }

    static const MergeItems& groupOf(const MergeItem& item) {
        return ItemsList::Instance().getGroup(item.groupId)->items;
    }

    /// A draw counts only if its group is certain, and then with its lowest level.
    void openIfChest(const MergeItem& chest) {
        if (!chest.producedItems || chest.productionLimit == 0) {
            return;
        }
        const MergeProducedItems& content = *chest.producedItems;
        const auto& draws = content.getFixedItems();
        for (size_t i = 0; i < static_cast<size_t>(chest.productionLimit); ++i) {
            MergeItems possible = content.getProducedItems();
            if (!draws.empty()) {
                // The last draw repeats when the chest gives more items than it has draws: two
                // draws and a limit of 4 use draws 0, 1, 1, 1.
                possible = draws[std::min(i, draws.size() - 1)].getProducedItems();
            } else if (content.getFixedItemsCount() > 0) {
                possible = {content.getNext(static_cast<int>(i), nullptr).item};
            }
            // The list of possible items must not be empty here.
            const MergeItem* worst = possible.front();
            for (const MergeItem* item : possible) {
                const bool isCertain = worst && item->groupId == worst->groupId;
                // Once a second group turns up, null stays to the end. Levels 3 and 1 of one group
                // leave the item of level 1.
                worst = !isCertain ? nullptr : item->level < worst->level ? item : worst;
            }
            if (worst) {
                // The item is only counted: a chest drawn from a chest is not opened in its turn.
                ++free_[worst];
            }
        }
    }

    Counts free_;
    Counts webbed_;
};

} // namespace

using TasksListTest = LoadedGameTest;

TEST_F(TasksListTest, EveryChainOpensAndAsksOnlyForWhatCanBeMadeByThen) {
    const TasksPackage& package = TasksList::getPackage();
    for (const auto& [id, chain] : package.chains) {
        std::vector<const TasksChain*> line{&chain};
        int level = 1;
        for (size_t i = 0; i < line.size(); ++i) {
            // A circle of requirements would lengthen the line for ever, so the test stops as soon
            // as the line outgrows the number of chains.
            ASSERT_LE(line.size(), package.chains.size()) << "chain " << id << " never opens";
            level = std::max(level, line[i]->minExperienceLevel);
            for (const int required : line[i]->requiresChains) {
                line.push_back(&package.chains.at(required));
            }
        }
        ASSERT_LE(level, ExperienceLevels::levelsCount) << "chain " << id;

        Belongings belongings(level);
        // Starts at 1 because the first in line is the chain under test, whose prizes come one
        // task at a time below.
        for (size_t i = 1; i < line.size(); ++i) {
            for (const Ref<LevelTask>& task : line[i]->tasks) {
                belongings.receive(task->prizeItems());
            }
        }
        for (const Ref<LevelTask>& task : chain.tasks) {
            // Worked out anew for each task, since the prizes of the task before may hold a new
            // producer.
            const std::map<std::string, int> lowest = belongings.endlessGroups();
            for (const MergeItemQuantity& need : task->declaredItems()) {
                const auto found = lowest.find(need.item()->groupId);
                // A lower product can be merged up to the need, but never the other way: level 2
                // serves a need of level 4, level 5 does not.
                EXPECT_TRUE(found != lowest.end() && found->second <= need.item()->level)
                    << task->taskId() << " asks for " << need.item()->serializeId() << " at level "
                    << level;
            }
            belongings.receive(task->prizeItems());
        }
    }
}
