#pragma once

#include "core/debug/gui_creator.h"
#include "platform/base/geometry.h"
#include "platform/base/object.h"

#include <map>

class DeviceDropdownWindow;

/// The debug menu's measures, in pixels. They follow the screen's height.
namespace GameTestLayout {

float baseSize();
/// The top left corner and the size of the menu's windows: the whole of an upright screen.
Vec2 renderingZonePosition();
Vec2 renderingZoneSize();

} // namespace GameTestLayout

namespace GuiWindowIdProvider {
int getUniqueId();
} // namespace GuiWindowIdProvider

namespace TestUtils {
/// Turns every "-" into "/".
DropdownOptions makeMultiList(DropdownOptions list);
} // namespace TestUtils

/// Draws the debug menu's controls with the immediate-mode GUI.
class DeviceGuiCreator : public Object, public IGUICreator {
public:
    static int textSize();

    bool button(std::string_view label) override;
    void header(std::string_view text) override;
    void label(std::string_view text, LabelStyle style = LabelStyle::Plain) override;
    void largeLabel(std::string_view text) override;
    int dropdown(std::string_view label, int selectedIndex, const DropdownOptions& options,
                 const DropdownValueChanged& onChange = {}) override;
    bool toggle(std::string_view label, bool value) override;
    void onDrawEnd() override;
    void dropdownFormatted(std::string_view name, std::string_view currentValue,
                           const DropdownOptions& items, const DropdownStringValueChanged& onChange,
                           bool multilist) override;
    void helpBoxWarning(std::string_view message) override { label(message); }
    /// The device has no modal dialogs.
    void displayDialog(std::string_view, std::string_view, std::string_view) override {}
    int intField(std::string_view name, int oldValue) override;
    float floatField(std::string_view name, float oldValue) override;
    std::string textField(std::string_view name, std::string_view oldValue) override;
    std::string textArea(std::string_view oldValue) override;

private:
    struct DropDownState {
        int selectedIndex = -1;
        /// Once an option has been chosen, the dropdown no longer follows its caller.
        bool isNewValue = false;
        bool isWindowOpened = false;
    };

    static std::string getDropDownId(std::string_view label, const DropdownOptions& options);
    void openList(std::string_view label, int selectedIndex, const DropdownOptions& options,
                  const DropdownValueChanged& onChange);

    std::map<std::string, DropDownState> dropdownIndexes_;
    Ref<DeviceDropdownWindow> openList_;
};
