#pragma once

#include "app/scenes/pop_up.h"
#include "platform/base/named_enum.h"
#include "platform/base/weak.h"
#include "platform/scene/state_layout.h"

/// The languages that the game is written in; each one's code is its name.
NAMED_ENUM(Language, en, ru, de, es, pt, it, fr, ja, zh_CN, zh_TW, ko, uk);

/// Lists a button for each language of the build's region, the one in use ticked.
class LanguageSettingPopUp : public PopUp {
public:
    /// `onClose` runs when the player closes it without choosing.
    static void createPopUp(GameScene& parent, CallbackVoid onClose = {});
    /// The map opens again in the chosen language, and this closes with the old one.
    void markChosen() { isChosen_ = true; }

private:
    void onCreated() override;

    bool isChosen_ = false;
    Child<StateLayout> buttonsLayout_{this, "buttonsLayout"};
};

/// One language. Choosing it, even the one in use, saves it and opens the map again in it.
class OneLanguageButton : public Component {
public:
    void showCheckMark();
    void hideCheckMark();
    void onChooseLanguage();

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;
    void setCurrentThis();

    /// The button that shows the tick, across openings of the pop-up.
    static Weak<OneLanguageButton>& currentLanguage();

    Child<GGButton> button_{this};
    Child<SceneObject> checkMark_{this, "checkMark"};
    Child<StateLayout> states_{this};
    std::string languageToSet_;
};
