#pragma once

#include "platform/base/callback.h"

#include <string>
#include <string_view>
#include <vector>

enum class LabelStyle { Plain, Bold };

using DropdownOptions = std::vector<std::string>;
using DropdownValueChanged = Callback<void(int index)>;
using DropdownStringValueChanged = Callback<void(const std::string& value)>;

/// Draws the controls of the debug menu. Each call draws one for this pass, and gives what the
/// developer made of it.
class IGUICreator {
public:
    virtual ~IGUICreator() = default;

    /// True in the pass in which it is pressed.
    virtual bool button(std::string_view label) = 0;
    virtual void header(std::string_view text) = 0;
    virtual void label(std::string_view text, LabelStyle style = LabelStyle::Plain) = 0;
    virtual void largeLabel(std::string_view text) = 0;
    /// Options with "/" in them are offered as a tree. `onChange` is called in a later pass.
    virtual int dropdown(std::string_view label, int selectedIndex, const DropdownOptions& options,
                         const DropdownValueChanged& onChange = {}) = 0;
    virtual bool toggle(std::string_view label, bool value) = 0;
    /// Draws what lies over the menu's window.
    virtual void onDrawEnd() = 0;
    /// With `multilist`, every "-" in an item begins a level of the tree.
    virtual void dropdownFormatted(std::string_view name, std::string_view currentValue,
                                   const DropdownOptions& items,
                                   const DropdownStringValueChanged& onChange, bool multilist) = 0;
    virtual void helpBoxWarning(std::string_view message) = 0;
    virtual void displayDialog(std::string_view title, std::string_view message,
                               std::string_view ok) = 0;
    virtual int intField(std::string_view name, int oldValue) = 0;
    virtual float floatField(std::string_view name, float oldValue) = 0;
    virtual std::string textField(std::string_view name, std::string_view oldValue) = 0;
    virtual std::string textArea(std::string_view oldValue) = 0;
};
