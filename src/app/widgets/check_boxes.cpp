/*
 * Passes clicks and toggle changes on as signals and keeps the checked look in step. A click on a
 * `ButtonCheckbox` does not check it: the box sends its id, and the group then checks that box and
 * unchecks its others. Whether a box is checked is stored nowhere but in its checkmark being
 * active.
 */
#include "app/widgets/check_boxes.h"

#include "core/sound/sound_manager.h"
#include "platform/base/lists.h"

REGISTER_COMPONENT(ButtonCheckbox);
REGISTER_COMPONENT(CheckboxGroup);
REGISTER_COMPONENT(CheckBox);
REGISTER_COMPONENT(CheckBoxFriend);

void ButtonCheckbox::configure(const Attributes& attributes) {
    attributes.read("uncheckedOpacity", uncheckedOpacity_);
}

void ButtonCheckbox::onCreated() {
    button_->signalOnClick().AddListener(this, [this] { signalOnClick.Invoke(idInGroup_); });
    setChecked(false);
}

void ButtonCheckbox::setChecked(bool checked) {
    checkboxObject_->setActive(checked);
    sceneObject().setAlpha(checked ? 1 : uncheckedOpacity_);
}

void CheckboxGroup::onCreated() {
    for (ButtonCheckbox* checkbox : sceneObject().findAll<ButtonCheckbox>(true)) {
        // The count before the box is added is its index: 0 for the first, 1 for the second.
        checkbox->setIdInGroup(Lists::count(checkboxes_));
        checkbox->signalOnClick.AddListener(this, [this](int index) {
            // Comes before the signal, so that listeners already read the new `checkedButton`.
            setCheckedButton(index);
            signalOnChanged.Invoke();
        });
        checkboxes_.emplace_back(checkbox);
    }
    setCheckedButton(checkboxes_.empty() ? -1 : 0);
}

void CheckboxGroup::setCheckedButton(int index) {
    selected_ = index;
    for (const Ref<ButtonCheckbox>& checkbox : checkboxes_) {
        checkbox->setChecked(checkbox->idInGroup() == index);
    }
}

void CheckBox::onCreated() {
    checkBox_->changed.add(this, [this](bool) { signalCheckBoxClick.Invoke(); });
}

void CheckBox::createCheckBox(const Params& params) {
    if (!params.title.empty()) {
        checkBoxLabel_->setText(params.title);
    }
    setValue(params.is_checked);
}

void CheckBoxFriend::createCheckBoxFriend(const SocialFriend& shown, bool isSelected) {
    photo_->setSpriteUrl(shown.photo);
    playerNameLabel_->setText(shown.firstName);
    // Filling in the row must not report a click. This also drops the listener of an earlier call,
    // which would still send the previous friend.
    checkBox_->changed.remove(this);
    checkBox_->setValue(isSelected);
    checkBox_->changed.add(this, [this, shown](bool) {
        signalOnCheckBoxClick.Invoke(shown);
        SoundManager::playEffect("button_click");
    });
}
