/*
 * Draws labels, buttons, fields and dropdowns whose sizes follow the screen height. Controls hold
 * no value of their own: the caller passes the current one in and takes the new one from the
 * return value. Dropdowns are the exception, since a choice is made in a separate window some
 * passes later; their state is kept in a map between passes. The caller has to finish its drawing
 * with onDrawEnd, or an opened list does not appear.
 */
#include "core/debug/device_gui_creator.h"

#include "core/debug/device_dropdown_window.h"
#include "platform/base/arithmetic.h"
#include "platform/base/strings.h"
#include "platform/device/application.h"
#include "platform/device/immediate_gui.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

constexpr float SHARE_OF_SCREEN_HEIGHT = 0.02f;
constexpr float HEADER_MARGIN = 2;
constexpr const char* NO_ITEM = "===";

} // namespace

// A screen 1920 pixels high gives 38.4, hence text of size 38 and buttons 76.8 high.
float GameTestLayout::baseSize() {
    return Screen::size().y * SHARE_OF_SCREEN_HEIGHT;
}

// Aligns the zone with the right edge: on a 1920 by 1080 screen it is 1080 wide and starts at x =
// 840; on an upright screen it starts at 0.
Vec2 GameTestLayout::renderingZonePosition() {
    return {Screen::size().x - renderingZoneSize().x, 0};
}

Vec2 GameTestLayout::renderingZoneSize() {
    return {std::min(Screen::size().x, Screen::size().y), Screen::size().y};
}

int GuiWindowIdProvider::getUniqueId() {
    static int id = -1;
    return ++id;
}

// Changes the characters in place, so order and count stay the same and an index into the result
// also fits the original list.
DropdownOptions TestUtils::makeMultiList(DropdownOptions list) {
    for (std::string& item : list) {
        std::ranges::replace(item, '-', '/');
    }
    return list;
}

int DeviceGuiCreator::textSize() {
    // Rounding could give 0 on a very low screen, hence the lower limit.
    return std::max(1, Math::roundToInt(GameTestLayout::baseSize()));
}

bool DeviceGuiCreator::button(std::string_view label) {
    return ImmediateGui::button(label, {0, 2 * GameTestLayout::baseSize()});
}

void DeviceGuiCreator::header(std::string_view text) {
    ImmediateGui::space(HEADER_MARGIN);
    label(text, LabelStyle::Bold);
    ImmediateGui::space(HEADER_MARGIN);
}

void DeviceGuiCreator::label(std::string_view text, LabelStyle style) {
    ImmediateGui::label(text, float(textSize()), style == LabelStyle::Bold);
}

void DeviceGuiCreator::largeLabel(std::string_view text) {
    ImmediateGui::label(text, float(2 * textSize()));
}

bool DeviceGuiCreator::toggle(std::string_view label, bool value) {
    // A press flips the value: pressed with true gives false, pressed with false gives true.
    // Without a press the value comes back unchanged.
    return button(std::string(label) + (value ? " (Activated)" : " (Deactivated)")) != value;
}

// "Speed" with the options "1" and "2" gives "Speed//1//2". The options are part of the key, so a
// dropdown whose list changes starts with fresh state, while two with equal label and options
// share theirs.
std::string DeviceGuiCreator::getDropDownId(std::string_view label,
                                            const DropdownOptions& options) {
    std::string id(label);
    for (const std::string& option : options) {
        id += "//" + option;
    }
    return id;
}

int DeviceGuiCreator::dropdown(std::string_view label, int selectedIndex,
                               const DropdownOptions& options,
                               const DropdownValueChanged& onChange) {
    const bool isSelected = selectedIndex >= 0 && selectedIndex < int(options.size());
    ImmediateGui::columns(2, [&](int column) {
        if (column == 0) {
            this->label(label);
        } else if (button(isSelected ? options[selectedIndex] : "--Not Selected--")) {
            openList(label, selectedIndex, options, onChange);
        }
    });
    // The lookup creates a default entry on first use, which returns the caller's index. After a
    // choice the stored index is returned, except while the list is open again.
    const DropDownState& state = dropdownIndexes_[getDropDownId(label, options)];
    return state.isNewValue && !state.isWindowOpened ? state.selectedIndex : selectedIndex;
}

void DeviceGuiCreator::openList(std::string_view label, int selectedIndex,
                                const DropdownOptions& options,
                                const DropdownValueChanged& onChange) {
    const std::string id = getDropDownId(label, options);
    dropdownIndexes_[id].isWindowOpened = true;
    openList_ = makeRef<DeviceDropdownWindow>(options, std::string(label),
                                              GuiWindowIdProvider::getUniqueId());
    // The listener outlives this call, so it holds its own copies of the key and the callback;
    // label and options are only borrowed.
    openList_->onOptionSelected.AddListener(this, [this, id, selectedIndex, onChange](int index) {
        openList_ = {};
        // Replacing the whole entry also marks the window as closed. It happens before onChange,
        // so code run from there already finds the new choice stored.
        dropdownIndexes_[id] = {.selectedIndex = index, .isNewValue = true};
        // Compares with the index the dropdown had when the list was opened; picking the same
        // option again reports nothing.
        if (index != selectedIndex) {
            onChange(index);
        }
    });
    openList_->onClose.AddListener(this, [this, id] {
        openList_ = {};
        dropdownIndexes_[id].isWindowOpened = false;
    });
}

void DeviceGuiCreator::onDrawEnd() {
    if (openList_) {
        openList_->draw(*this);
    }
}

// Works on option texts instead of indexes, with an extra first entry that stands for no choice.
// For the items "a-b" and "c", the current value "c" is index 2. Choosing index 1 reports "a-b"
// even if multilist showed it as "a/b", because the callback reads the unchanged list.
void DeviceGuiCreator::dropdownFormatted(std::string_view name, std::string_view currentValue,
                                         const DropdownOptions& items,
                                         const DropdownStringValueChanged& onChange,
                                         bool multilist) {
    DropdownOptions list = items;
    list.insert(list.begin(), NO_ITEM);
    // An empty or unknown value ends up at list.end() and is shown as entry 0.
    const auto current = currentValue.empty() ? list.end() : std::ranges::find(list, currentValue);
    dropdown(name, current == list.end() ? 0 : int(current - list.begin()),
             multilist ? TestUtils::makeMultiList(list) : list, [list, onChange](int index) {
                 // Entry 0 is not one of the caller's items, so choosing it reports nothing.
                 if (index > 0) {
                     onChange(list[index]);
                 }
             });
}

int DeviceGuiCreator::intField(std::string_view name, int oldValue) {
    // Text that does not parse as a number leaves the old value in place.
    return Strings::parseInt(textField(name, std::to_string(oldValue))).value_or(oldValue);
}

float DeviceGuiCreator::floatField(std::string_view name, float oldValue) {
    return Strings::parseFloat(textField(name, fmt::format("{}", oldValue))).value_or(oldValue);
}

std::string DeviceGuiCreator::textField(std::string_view name, std::string_view oldValue) {
    if (!name.empty()) {
        label(std::string(name) + ":");
    }
    return ImmediateGui::textField(oldValue);
}

std::string DeviceGuiCreator::textArea(std::string_view oldValue) {
    return ImmediateGui::textArea(oldValue);
}
