#pragma once

#include "core/debug/gui_creator.h"
#include "platform/base/routine.h"
#include "platform/base/weak.h"

#include <optional>

/// The host of the debug widgets.
class IUGUIParent {
public:
    virtual ~IUGUIParent() = default;

    virtual void startWidgetRoutine(Routine routine) = 0;
    virtual bool isPlaying() const = 0;
    virtual IGUICreator& gui() = 0;
    virtual void closeGameTest() = 0;
};

/// A page of the debug menu. Its source file registers it with one of the macros below.
class UGameTestWidget : public Object {
public:
    /// As the picker shows it.
    virtual std::string getName() const = 0;
    /// Whether it is offered now.
    virtual bool isActive() const = 0;
    /// Declares its controls, in every frame while it is shown.
    virtual void drawWidget() = 0;
    virtual void onGameStart() {}
    virtual void onGameStop() {}
    virtual void onInit() {}

    void setParent(IUGUIParent& parent) { parent_ = &parent; }

protected:
    static constexpr LabelStyle StyleBoldLabel = LabelStyle::Bold;

    IUGUIParent& parent() const { return *parent_; }
    void startRoutine(Routine routine) { parent().startWidgetRoutine(std::move(routine)); }

    bool Button(std::string_view label) { return gui().button(label); }
    void Label(std::string_view text, LabelStyle style = LabelStyle::Plain) {
        gui().label(text, style);
    }
    void Header(std::string_view title) { gui().header(title); }
    bool Toggle(std::string_view label, bool value) { return gui().toggle(label, value); }
    void HelpBoxWarning(std::string_view message) { gui().helpBoxWarning(message); }
    void DisplayDialog(std::string_view title, std::string_view message, std::string_view ok) {
        gui().displayDialog(title, message, ok);
    }
    int IntField(std::string_view name, int oldValue) { return gui().intField(name, oldValue); }
    float FloatField(std::string_view name, float oldValue) {
        return gui().floatField(name, oldValue);
    }
    std::string TextField(std::string_view name, std::string_view oldValue) {
        return gui().textField(name, oldValue);
    }
    std::string TextArea(std::string_view oldValue) { return gui().textArea(oldValue); }

    void Dropdown(std::string_view label, int selectedIndex, const DropdownOptions& options,
                  const DropdownValueChanged& onChange) {
        gui().dropdown(label, selectedIndex, options, onChange);
    }
    /// Gives the chosen text, or the empty one.
    std::string Dropdown(std::string_view name, std::string_view current,
                         const DropdownOptions& items);
    int DropdownIndex(std::string_view name, int currentIndex, const DropdownOptions& items) {
        return gui().dropdown(name, currentIndex, items);
    }
    void DropdownFormatted(std::string_view name, std::string_view currentValue,
                           const DropdownOptions& items, const DropdownStringValueChanged& onChange,
                           bool multilist = false) {
        gui().dropdownFormatted(name, currentValue, items, onChange, multilist);
    }
    /// Over items of any kind, each shown as `textOf` words it.
    template <class M, class TextOf>
    std::optional<M> Dropdown(std::string_view name,
                              const std::type_identity_t<std::optional<M>>& current,
                              const std::vector<M>& items, TextOf textOf) {
        DropdownOptions texts;
        for (const M& item : items) {
            texts.emplace_back(textOf(item));
        }
        const auto index = choose(name, current ? std::string(textOf(*current)) : "", texts);
        return index ? std::optional(items[*index]) : std::nullopt;
    }

    // The raw preferences, outside the game's key prefix.
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key);

private:
    IGUICreator& gui() const { return parent().gui(); }
    std::optional<size_t> choose(std::string_view name, std::string_view current,
                                 const DropdownOptions& texts);

    Weak<IUGUIParent> parent_;
};

/// The widget classes that have registered themselves.
namespace GameTestRegistry {

enum class Listing {
    /// Listed by the menu.
    Device,
    /// Listed only when the menu is asked to list every widget.
    Extra,
};

bool add(Listing listing, int priority, Ref<UGameTestWidget> (*make)());
/// One new widget of each class, lowest priority first.
std::vector<Ref<UGameTestWidget>> makeWidgets(bool includeExtra);

} // namespace GameTestRegistry

#define REGISTER_GAME_TEST(Type, listing, priority)                                                \
    [[maybe_unused]] static const bool registered##Type =                                          \
        GameTestRegistry::add(GameTestRegistry::Listing::listing, priority,                        \
                              []() -> Ref<UGameTestWidget> { return makeRef<Type>(); })
#define REGISTER_GAME_TEST_DEVICE_WIDGET(Type, priority) REGISTER_GAME_TEST(Type, Device, priority)
#define REGISTER_GAME_TEST_WIDGET(Type, priority) REGISTER_GAME_TEST(Type, Extra, priority)
