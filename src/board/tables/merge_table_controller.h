/*
 * Declares the controller that stands between the player record and the users of one board. The
 * setup is fixed for its life, while the loaded board is replaced whenever a new revision arrives.
 * Counts, generators and mixers are caches taken from that board and are rebuilt on each load, so
 * they hold as long as changes to the board go through a save. Most getters hand out references to
 * this state or subjects to subscribe to.
 */
#pragma once

#include "board/tables/merge_table_controller_interface.h"

class IMergeTableBuilder;

/// Keeps one board as it was last loaded from the player record, counts what stands on it, and
/// saves it.
class MergeTableController final : public IMergeTableController {
public:
    /// What sets one board apart from another.
    struct Setup {
        std::string tableId;
        // Asked for the clouds and stairs once, in the constructor, and for a fresh board whenever
        // one has to be built, reset or fitted.
        Ref<IMergeTableBuilder> builder;
        // Must be set and not shared with another controller, since the constructor points it at
        // this one.
        Ref<MergeRules> rules;
        // A cloud covers its cells as long as its id is in this controller's list of locked locks.
        Ref<ExperienceLockController> cloudsLocks;
        Ref<IMergeConsumablesActionsFactory> consumablesActionsFactory;
        // Not owned. It has to be set before sceneTheme() is called and must outlive the
        // controller.
        const MergeSceneTheme* sceneTheme = nullptr;
        MergeTableFeatures features;
        CurrentEvent eventInfo = {};
        Ref<ITableTutorial> tableTutorial = {};
        TableEvents tableEvents = {};
    };

    explicit MergeTableController(Setup setup);
    ~MergeTableController() override;

    const std::string& tableId() const override { return setup_.tableId; }
    MergeRules& mergeRules() const override { return *setup_.rules; }
    const MergeTableFeatures& features() const override { return setup_.features; }
    const MergeSceneTheme& sceneTheme() const override { return *setup_.sceneTheme; }
    const CurrentEvent& eventInfo() const override { return setup_.eventInfo; }
    Ref<ITableTutorial> tableTutorial() const override { return setup_.tableTutorial; }
    const TableEvents& tableEvents() const override { return setup_.tableEvents; }
    IMergeConsumablesActionsFactory& mergeConsumablesActionsFactory() const override {
        return *setup_.consumablesActionsFactory;
    }
    MergeInventoryController& inventoryController() const override { return *inventory_; }
    void openMergeLevelScene(Ref<ITaskController> taskController) override;

    const IBehaviorSubjectReadonly<Ref<MergeTable>>& lastTable() const override {
        return lastTable_;
    }
    void setNewTable(const MergeTable& table, PendingActionMode saveMode) override;
    void onPlayerUpdated(Ref<PlayerMergeTable> saved) override;
    void ensureInitialTable() override;
    void ensureSaved() override;
    void resetTable() override;

    const IBehaviorSubjectReadonly<int>& currentFloor() const override { return currentFloor_; }
    void changeFloor(FloorDirection direction) override;
    const std::vector<TableCloudInfo>& clouds() const override { return clouds_; }
    ExperienceLockController& cloudsLocks() const override { return *setup_.cloudsLocks; }
    const std::vector<TableStairsInfo>& stairs() const override { return stairs_; }
    const std::unordered_set<Point>& ignoredPoints() const override { return ignoredPoints_; }

    const IBehaviorSubjectReadonly<int>& onItemsOnTableChanged() const override {
        return itemsOnTableRevision_;
    }
    // Handed out for writing: this controller neither sets nor reads the value itself.
    IBehaviorSubject<bool>& isTableFull() override { return isTableFull_; }
    int getItemsAmount(const std::string& itemId) const override;
    int getItemsAmount(const Callback<bool(const MergeItem&)>& condition) const override;
    int getItemsAmountFromTableOrInventory(const MergeItem& item) const override;
    bool isEnoughItems(const Quantities& requirements) const override;
    OrderedMap<std::string, int>
    getRemainingRequirements(const Quantities& requirements) const override;
    Locations findItems(const Quantities& items) const override;
    void useMergeItems(const Locations& items, bool showRemoveAnimation) override;
    const ISubject<Locations>& onRemoveItemsFromTable() const override { return itemsRemoved_; }
    // Copies of the cells from the last recount, not the live cells of the board.
    const std::vector<MergeCell>& mixers() const override { return mixers_; }

    const OrderedMap<std::string, int>& saleableItemsIfNotLast() const override {
        return generatorsByGroup_;
    }
    std::vector<MergeCell> getGeneratorCellsFromBoard() const override;
    MergeItems getGeneratorFromBoard() const override;
    MergeItems getGeneratorsFromInventory() const override;
    MergeItems getAllGenerators() const override;

    const IBehaviorSubjectReadonly<MergeContents>& pendingContent() const override {
        return pendingContent_;
    }
    void addItemsToTable(const Quantities& newItems, bool addToFront) override;
    void addPendingContentToGivenTable(const MergeContents& contents, bool addToFront) override;
    void removePendingContent(const MergeCellContent& content) override;
    void resetPendingContent(PendingActionMode saveMode) override;

private:
    // Requires a loaded board. A save replaces the board before it returns, so a reference taken
    // earlier must not be relied on after one; call this again instead.
    MergeTable& table() const { return *lastTable_.value(); }
    void updateIgnoredPoints();
    void fitToBuilder(MergeTable& loaded);
    bool isInRecord() const;
    bool isSavedInThisFrame(const MergeTable& table) const;
    void refreshLastTable();
    void refreshPendingContent();
    void updateItemsOnTable();

    // Must stay the first member: the clouds and stairs below are initialized from its builder,
    // and members are initialized in the order of their declaration.
    Setup setup_;
    Ref<MergeInventoryController> inventory_;
    std::vector<TableCloudInfo> clouds_;
    std::vector<TableStairsInfo> stairs_;
    std::unordered_set<Point> ignoredPoints_;

    /// The very object that stood in the game-state record when it was loaded.
    Ref<PlayerMergeTable> playerMergeTable_;
    // Starts random so that it matches no record, not even one with a default revision, and the
    // first update is always loaded.
    Guid lastRevision_ = Guid::random();
    /// The board as this controller last saved it, and the frame in which it did.
    struct Save {
        Ref<PlayerMergeTable> table;
        std::int64_t frame = 0;
    };
    // Has no table until the first save, which isSavedInThisFrame tests before it reads the rest.
    Save lastSave_;
    /// The builder's size, known once the first board has been prepared.
    std::optional<Size> builtSize_;

    // Replaced only when a count differs. Items are told apart by their address, so the catalog's
    // own objects must be used for lookups.
    OrderedMap<const MergeItem*, int> itemsOnTable_;
    OrderedMap<std::string, int> generatorsByGroup_;
    std::vector<MergeCell> mixers_;

    // Null until a board is first loaded, which updateIgnoredPoints allows for and table() does
    // not.
    BehaviorSubjectNotNull<Ref<MergeTable>> lastTable_;
    // Clones of the loaded board's queue, so changing an entry here does not change the board.
    BehaviorSubjectRepeat<MergeContents> pendingContent_;
    BehaviorSubject<int> currentFloor_;
    BehaviorSubjectRepeat<bool> isTableFull_;
    // Serves as a signal: the number itself carries no count, it just differs after each change.
    BehaviorSubjectRepeat<int> itemsOnTableRevision_;
    Subject<Locations> itemsRemoved_;
};
