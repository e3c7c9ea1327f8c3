#pragma once

#include "core/debug/device_gui_creator.h"
#include "core/debug/game_test_widget.h"
#include "platform/scene/component.h"

/// Starts the debug menu.
namespace UGameTestDevice {

/// Does nothing outside a debug build, or when the menu is there already.
void create();
/// Has a menu created from now on also list the widgets that are not meant for the device.
void listEveryWidget();

} // namespace UGameTestDevice

/// The debug menu: a button in the top right corner, and the window of widgets that it opens.
class UGameTestDeviceUi : public Component, public IUGUIParent {
public:
    static constexpr const char* FEATURE_NAME = "Test";

    explicit UGameTestDeviceUi(std::vector<Ref<UGameTestWidget>> widgets);

    /// The game's own widgets take no input while the window is open.
    void setWindowOpened(bool visible);

    void startWidgetRoutine(Routine routine) override { startRoutine(std::move(routine)); }
    bool isPlaying() const override { return isPlaying_; }
    IGUICreator& gui() override { return *gui_; }
    void closeGameTest() override { setWindowOpened(false); }

private:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onDestroyed() override;

    void showMe() { sceneObject().setActive(true); }
    void drawGui();
    void drawWindow();
    void drawPicker();
    void drawActiveWidget();

    std::vector<Ref<UGameTestWidget>> widgets_;
    Ref<DeviceGuiCreator> gui_ = makeRef<DeviceGuiCreator>();
    int mainWindowId_ = GuiWindowIdProvider::getUniqueId();
    std::string activeWidget_;
    bool isWindowOpened_ = false;
    /// Whether the launch button is shown.
    bool isWidgetActive_ = true;
    bool isPlaying_ = false;
};
