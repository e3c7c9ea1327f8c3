#pragma once

#include "app/widgets/gg_button.h"
#include "platform/base/named_enum.h"

NAMED_ENUM(SettingsButtonMode, Music, Sound);

/// Switches the music or the sounds, and shows which way they are.
class SettingsButton : public Component {
public:
    bool settingValue() const;
    void setSettingValue(bool isOn);
    void toggle();

private:
    void configure(const Attributes& attributes) override;
    void onFirstFrame() override;
    void refreshIcon();

    Child<GGButton> button_{this};
    Child<SpriteWidget> icon_{this, "icon"};
    SettingsButtonMode mode_ = SettingsButtonMode::Music;
    Ref<Sprite> spriteOn_;
    Ref<Sprite> spriteOff_;
};

/// A button that folds out into a small panel of settings.
class SettingsPanel : public Component {
public:
    void showOpenSettingPanel();
    void hideSettingsPanel();
    /// Counted: it can be opened again once every block is lifted.
    void blockPanel();
    void unBlockPanel();

    SignalVoid signalLeaveLevelClick;

private:
    void onFirstFrame() override;
    void swap(SceneObject& leaving, SceneObject& coming, GGButton& comingButton);

    Child<SceneObject> hiddenPart_{this, "hiddenPart"};
    Child<GGButton> openButton_{this, "openButton"};
    Child<GGButton> closeButton_{this, "closeButton"};
    OptionalChild<GGButton> quitButton_{this, "quitButton"};
    int blocked_ = 0;
    bool isOpened_ = false;
};
