/*
 * Draws a debug widget that builds a comma-separated list of item ids from a chosen group and
 * level. The catalog fills the dropdowns on the first draw; each button press then changes
 * itemsInfos_, which the text field prints on every draw.
 */
#include "catalog/items_list.h"
#include "catalog/level_texts.h"
#include "core/debug/game_test_widget.h"
#include "platform/base/strings.h"

#include <algorithm>
#include <map>

namespace {

/// Writes the value of the deliveries' "restrictedItems": the items that no order asks for first.
class TrainShipmentsGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Train Shipments"; }
    bool isActive() const override { return true; }

    void drawWidget() override {
        // Reads the catalog once, as later draws find the map filled; reading again would append
        // every group to groupIds_ a second time.
        if (groupsLevelsPairs_.empty()) {
            readCatalog();
        }
        Header("Create list for restricted items config");
        const std::string group = Dropdown("Group", groupId_, groupIds_);
        // The level choices belong to a group, so they are replaced only when the group changes.
        if (group != groupId_) {
            groupId_ = group;
            items_ = groupsLevelsPairs_[groupId_];
        }
        itemLevel_ = Dropdown("Item Level", itemLevel_, items_);
        if (Button("Add To List")) {
            addItemToList();
        }
        TextField("Output value", Strings::join(itemsInfos_, ","));
        if (Button("Refresh List")) {
            itemsInfos_.clear();
        }
    }

private:
    void readCatalog() {
        groupsLevelsPairs_ = levelTextsByGroup();
        for (const auto& [groupId, levels] : groupsLevelsPairs_) {
            groupIds_.push_back(groupId);
        }
    }

    void addItemToList() {
        // Text that is not a number becomes level -1. An unknown item or an id already listed adds
        // nothing.
        const MergeItem* item =
            ItemsList::Instance().getItem(groupId_, Strings::parseInt(itemLevel_).value_or(-1));
        if (item && std::ranges::find(itemsInfos_, item->serializeId()) == itemsInfos_.end()) {
            itemsInfos_.push_back(item->serializeId());
        }
    }

    std::map<std::string, DropdownOptions> groupsLevelsPairs_;
    DropdownOptions groupIds_;
    std::vector<std::string> itemsInfos_;
    DropdownOptions items_;
    std::string groupId_;
    std::string itemLevel_;
};

} // namespace

REGISTER_GAME_TEST_WIDGET(TrainShipmentsGameTest, 42);
