/*
 * Puts a debug menu over the game in development builds: a launch button in the top right corner
 * opens a window with a picker and the chosen widget. The component redraws everything on each GUI
 * pass from a few fields, so a press takes effect by changing a field that the following code or
 * the next pass reads. It also passes its own start and end on to the widgets.
 */
#include "core/debug/game_test_device.h"

#include "core/timer/each_second.h"
#include "core/util/process_wide.h"
#include "platform/base/build_kind.h"
#include "platform/base/log.h"
#include "platform/device/application.h"
#include "platform/device/immediate_gui.h"
#include "platform/scene/stage.h"
#include "platform/ui/ui_root.h"

namespace {

constexpr const char* OBJECT_NAME = "[GameTest]";

struct MenuSettings {
    bool listsEveryWidget = false;
};

/// Of the launch button and the close button.
Vec2 buttonSize() {
    // With a base size of 20 pixels this is 160 by 60.
    return Vec2{8, 3} * GameTestLayout::baseSize();
}

} // namespace

// The search by name keeps a second call from creating a second menu. The widget setting is read
// here, so listEveryWidget has to be called before.
void UGameTestDevice::create() {
    if (IS_DEV_BUILD && !Stage::findRoot(OBJECT_NAME)) {
        Stage::createObject(OBJECT_NAME)
            ->addComponent<UGameTestDeviceUi>(
                GameTestRegistry::makeWidgets(processWide<MenuSettings>().listsEveryWidget));
    }
}

void UGameTestDevice::listEveryWidget() {
    processWide<MenuSettings>().listsEveryWidget = true;
}

UGameTestDeviceUi::UGameTestDeviceUi(std::vector<Ref<UGameTestWidget>> widgets)
    : widgets_(std::move(widgets)) {}

void UGameTestDeviceUi::onCreated() {
    ImmediateGui::onPass().add(this, [this] { drawGui(); });
    // Brings the launch button back after "Hide me" has removed it.
    Application::focusGained().add(this, [this] { isWidgetActive_ = true; });
    EachSecond::Instance().signalOnResume.AddListener(this, [this] { showMe(); });
}

void UGameTestDeviceUi::onEnabled() {
    for (const Ref<UGameTestWidget>& widget : widgets_) {
        // The parent is set first so that onInit can already use it.
        widget->setParent(*this);
        widget->onInit();
    }
}

void UGameTestDeviceUi::onFirstFrame() {
    isPlaying_ = true;
    for (const Ref<UGameTestWidget>& widget : widgets_) {
        widget->onGameStart();
    }
}

void UGameTestDeviceUi::onDestroyed() {
    if (isWindowOpened_) {
        closeGameTest();
    }
    // Widgets get onGameStop only if onGameStart was sent, and the exchange keeps it from being
    // sent twice. An object destroyed before its first frame skips it.
    if (std::exchange(isPlaying_, false)) {
        for (const Ref<UGameTestWidget>& widget : widgets_) {
            widget->onGameStop();
        }
    }
}

// The flag and the input block change together: while the menu is open, the game's own UI ignores
// input.
void UGameTestDeviceUi::setWindowOpened(bool visible) {
    isWindowOpened_ = visible;
    UiRoot::setInputIgnored(visible);
}

void UGameTestDeviceUi::drawGui() {
    // The pass handler stays registered while the component is disabled, so that case is filtered
    // out here.
    if (!isActiveAndEnabled()) {
        return;
    }
    ImmediateGui::setFontSize(float(DeviceGuiCreator::textSize()));
    const Vec2 corner{Screen::size().x - buttonSize().x, 0};
    if (isWidgetActive_ && ImmediateGui::floatingButton(FEATURE_NAME, corner, buttonSize())) {
        Log::info("GameTest: Click");
        setWindowOpened(true);
    }
    // Tested after the launch button, so the window appears in the same pass as the press.
    if (isWindowOpened_) {
        ImmediateGui::window(mainWindowId_, FEATURE_NAME, GameTestLayout::renderingZonePosition(),
                             GameTestLayout::renderingZoneSize(), [this] { drawWindow(); });
        // An open dropdown list is a window of its own and is therefore drawn outside the main
        // one.
        gui_->onDrawEnd();
    }
}

void UGameTestDeviceUi::drawWindow() {
    if (ImmediateGui::button("x", buttonSize())) {
        closeGameTest();
    }
    if (gui_->button("Hide me")) {
        closeGameTest();
        isWidgetActive_ = false;
    }
    drawPicker();
    ImmediateGui::scrollView([this] { drawActiveWidget(); });
}

// Keeps the choice by name, since an index shifts when widgets become active or inactive. With A
// inactive and B and C active, the name "C" is index 1.
void UGameTestDeviceUi::drawPicker() {
    DropdownOptions names;
    int selected = -1;
    for (const Ref<UGameTestWidget>& widget : widgets_) {
        if (widget->isActive()) {
            names.push_back(widget->getName());
            selected = names.back() == activeWidget_ ? int(names.size()) - 1 : selected;
        }
    }
    const int chosen = gui_->dropdown("Active Widget", selected, names);
    // An index of -1, when nothing is selected, clears the name, and drawActiveWidget then looks
    // for an empty one.
    activeWidget_ = chosen >= 0 && chosen < int(names.size()) ? names[chosen] : "";
}

// Activity is tested again here, and each active widget with the chosen name is drawn, so widgets
// that share a name appear together.
void UGameTestDeviceUi::drawActiveWidget() {
    for (const Ref<UGameTestWidget>& widget : widgets_) {
        if (widget->isActive() && widget->getName() == activeWidget_) {
            gui_->largeLabel(activeWidget_);
            Log::guard([&] { widget->drawWidget(); });
            ImmediateGui::space(buttonSize().y / 2);
        }
    }
}
