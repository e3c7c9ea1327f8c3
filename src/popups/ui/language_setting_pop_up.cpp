/*
 * Lets the player pick a language and reopens the map in it. The buttons share one weak reference
 * to the ticked button, and each one ticks itself on creation if its language is the one in use. A
 * tap moves the tick, marks the pop-up as chosen, saves the language and then opens the map scene.
 */
#include "popups/ui/language_setting_pop_up.h"

#include "app/config/game_region.h"
#include "app/scenes/loading_scene.h"
#include "app/scenes/map_scene.h"
#include "core/text/translation.h"

REGISTER_COMPONENT(LanguageSettingPopUp);
REGISTER_COMPONENT(OneLanguageButton);

void LanguageSettingPopUp::createPopUp(GameScene& parent, CallbackVoid onClose) {
    openPopUp<LanguageSettingPopUp>(parent, "LanguageSettingPopUp",
                                    [onClose = std::move(onClose)](LanguageSettingPopUp& popUp) {
                                        popUp.signalOnClose.AddListener(&popUp, [&popUp, onClose] {
                                            // A choice also ends with this pop-up closing, so
                                            // isChosen_ keeps onClose for a dismissal without a
                                            // choice.
                                            if (onClose && !popUp.isChosen_) {
                                                onClose();
                                            }
                                        });
                                    });
}

void LanguageSettingPopUp::onCreated() {
    setTitle(Translation::_("Language"));
    buttonsLayout_->setState(GameRegionConfig::isRegion(GameRegion::China) ? "China" : "Worldwide");
}

Weak<OneLanguageButton>& OneLanguageButton::currentLanguage() {
    static Weak<OneLanguageButton> current;
    return current;
}

void OneLanguageButton::configure(const Attributes& attributes) {
    attributes.read("language", languageToSet_);
    // The layout supplies the name as free text, so a name outside the Language enum, such as
    // "zh", fails here while the layout loads and not later on a tap.
    if (!enumFromName<Language>(languageToSet_)) {
        throw LayoutError(attributes.place(), "no language " + languageToSet_);
    }
}

void OneLanguageButton::onCreated() {
    button_->signalOnClick().AddListener(this, [this] { onChooseLanguage(); });
    if (Translation::language() == languageToSet_) {
        showCheckMark();
    }
}

void OneLanguageButton::showCheckMark() {
    checkMark_->setActive(true);
    states_->setState("Current");
    setCurrentThis();
}

void OneLanguageButton::hideCheckMark() {
    checkMark_->setActive(false);
    states_->setState("Other");
}

void OneLanguageButton::setCurrentThis() {
    currentLanguage() = this;
}

void OneLanguageButton::onChooseLanguage() {
    // A second tap may come before the map's loading screen covers the buttons.
    if (LoadingScene::IsInteractiveLoadingActive()) {
        return;
    }
    // The old tick goes first: showCheckMark() overwrites the shared reference, after which the
    // previous button could no longer be found and would stay ticked.
    if (OneLanguageButton* current = currentLanguage().get(); current && current != this) {
        current->hideCheckMark();
    }
    showCheckMark();
    // This must precede openScene(), which takes the pop-up down with the old scene; otherwise
    // onClose would run as if nothing had been chosen.
    if (auto* popUp = sceneObject().findInParents<LanguageSettingPopUp>()) {
        popUp->markChosen();
    }
    Translation::saveLanguage(languageToSet_);
    Translation::resetLanguage();
    MapScene::openScene({}, Translation::getLoadingTaskV2());
}
