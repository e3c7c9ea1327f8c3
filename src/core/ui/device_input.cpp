/*
 * Listens to the UI root's input from its creation on and passes on just the back events, without
 * their data, as a signal.
 */
#include "core/ui/device_input.h"

#include "core/util/persistent_component.h"
#include "platform/device/input.h"
#include "platform/ui/ui_root.h"

DeviceInput& DeviceInput::Instance() {
    return persistentComponent<DeviceInput>("DeviceInput");
}

void DeviceInput::onCreated() {
    UiRoot::inputReceived().add(this, [this](const InputEvent& event) {
        if (event.type == InputEvent::Type::Back) {
            onBackPressed_.emit();
        }
    });
}
