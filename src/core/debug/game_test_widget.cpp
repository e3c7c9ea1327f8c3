/*
 * Collects the registered widget classes and makes a widget of each on request. The registration
 * macros call add while the program's statics are initialised, and makeWidgets later walks the
 * entries by priority. The text drop-downs of the widget base all go through choose, which turns
 * the current text into an index and checks the index that comes back.
 */
#include "core/debug/game_test_widget.h"

#include "platform/device/preferences.h"

#include <map>

namespace {

// Holds a factory rather than a widget, so registering a class constructs no widget.
struct Registration {
    GameTestRegistry::Listing listing;
    Ref<UGameTestWidget> (*make)();
};

// The map is local to the function so that it is built on the first call, which may come from a
// static initialiser in another source file. Entries of equal priority keep the order in which
// they were inserted.
std::multimap<int, Registration>& registrationsByPriority() {
    static std::multimap<int, Registration> registrations;
    return registrations;
}

} // namespace

bool GameTestRegistry::add(Listing listing, int priority, Ref<UGameTestWidget> (*make)()) {
    registrationsByPriority().insert({priority, {listing, make}});
    // Gives the macro's static flag a value to be initialised with, which is what makes the call
    // happen.
    return true;
}

std::vector<Ref<UGameTestWidget>> GameTestRegistry::makeWidgets(bool includeExtra) {
    std::vector<Ref<UGameTestWidget>> widgets;
    for (const auto& [priority, registration] : registrationsByPriority()) {
        if (includeExtra || registration.listing == Listing::Device) {
            widgets.push_back(registration.make());
        }
    }
    return widgets;
}

std::optional<size_t> UGameTestWidget::choose(std::string_view name, std::string_view current,
                                              const DropdownOptions& texts) {
    // Searching from the end leaves -1 when nothing matches, and picks the last of equal texts:
    // for "a" in {"a", "b", "a"} it gives 2.
    int selected = int(texts.size()) - 1;
    while (selected >= 0 && texts[selected] != current) {
        --selected;
    }
    const int index = gui().dropdown(name, selected, texts);
    // The index may still be -1 when nothing is selected, so it is checked before callers use it
    // to reach into their items.
    return index >= 0 && index < int(texts.size()) ? std::optional<size_t>(index) : std::nullopt;
}

std::string UGameTestWidget::Dropdown(std::string_view name, std::string_view current,
                                      const DropdownOptions& items) {
    const std::optional<size_t> index = choose(name, current, items);
    return index ? items[*index] : "";
}

void UGameTestWidget::SetString(std::string_view key, std::string_view value) {
    Preferences::setString(key, value);
}

std::string UGameTestWidget::GetString(std::string_view key) {
    return Preferences::getString(key);
}

void UGameTestWidget::SetInt(std::string_view key, int value) {
    Preferences::setInt(key, value);
}

int UGameTestWidget::GetInt(std::string_view key) {
    return Preferences::getInt(key);
}
