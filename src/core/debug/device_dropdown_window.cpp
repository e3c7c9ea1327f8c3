/*
 * Builds a tree from slash-separated option names and shows the opened path through it as columns
 * of buttons. Pressing a group opens its children in the next column; pressing an option reports
 * its index in the original list through a signal. The owner of the window reacts to the signals,
 * as the window does not close itself.
 */
#include "core/debug/device_dropdown_window.h"

#include "core/debug/device_gui_creator.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/device/immediate_gui.h"

#include <algorithm>

// The reference points into a vector, so adding another child to this node can invalidate it.
DropdownNode& DropdownNode::getOrAddNode(const std::string& childName) {
    const auto found = std::ranges::find(children, childName, &DropdownNode::name);
    return found != children.end() ? *found : children.emplace_back(childName);
}

DeviceDropdownWindow::DeviceDropdownWindow(const DropdownOptions& options, std::string name,
                                           int windowId)
    : name_(std::move(name)), windowId_(windowId) {
    // The options "a/b" and "a/c" give one group "a" with the children "b", value 0, and "c",
    // value 1. A node keeps GROUP unless an option ends at it.
    for (int index = 0; index < int(options.size()); ++index) {
        DropdownNode* node = &treeHead_;
        for (const std::string& step : Strings::split(options[index], '/')) {
            node = &node->getOrAddNode(step);
        }
        node->value = index;
    }
}

void DeviceDropdownWindow::draw(IGUICreator& creator) {
    const auto drawColumns = [&] {
        ImmediateGui::columns(int(selections_.size()),
                              [&](int column) { drawColumn(creator, column); });
    };
    ImmediateGui::window(windowId_, name_, GameTestLayout::renderingZonePosition(),
                         GameTestLayout::renderingZoneSize(), [&] {
                             if (creator.button("X")) {
                                 onClose.Invoke();
                             }
                             ImmediateGui::scrollView(drawColumns);
                         });
}

void DeviceDropdownWindow::drawColumn(IGUICreator& creator, size_t column) {
    // A press in an earlier column of this pass may have closed it.
    if (column >= selections_.size()) {
        return;
    }
    for (const DropdownNode& child : selections_[column]->children) {
        if (!creator.button(child.name)) {
            continue;
        }
        if (child.value == DropdownNode::GROUP) {
            // Drops the columns right of this one before adding the new one: with three columns
            // open, a press in column 0 leaves two. The stored pointers stay valid because the
            // tree is not changed after construction.
            selections_.resize(column + 1);
            selections_.push_back(&child);
        } else {
            Log::info("End node is selected!");
            onOptionSelected.Invoke(child.value);
        }
    }
}
