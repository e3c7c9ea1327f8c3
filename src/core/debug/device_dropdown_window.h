#pragma once

#include "core/callbacks/signal.h"
#include "core/debug/gui_creator.h"

/// An option of a dropdown, or a group of options.
struct DropdownNode {
    static constexpr int GROUP = -1;

    DropdownNode& getOrAddNode(const std::string& childName);

    std::string name;
    /// The index of the option.
    int value = GROUP;
    /// In the order of their first appearance.
    std::vector<DropdownNode> children;
};

/// The open list of a dropdown: a column of buttons for each level of its options' tree.
class DeviceDropdownWindow : public Object {
public:
    DeviceDropdownWindow(const DropdownOptions& options, std::string name, int windowId);

    void draw(IGUICreator& creator);

    SignalInt onOptionSelected;
    SignalVoid onClose;

private:
    void drawColumn(IGUICreator& creator, size_t column);

    std::string name_;
    int windowId_;
    DropdownNode treeHead_{"HEAD"};
    /// The root, then each group that was opened.
    std::vector<const DropdownNode*> selections_{&treeHead_};
};
