#pragma once

#include "app/widgets/candy_label.h"
#include "app/widgets/gg_button.h"
#include "app/widgets/web_sprite.h"
#include "services/social/social_friend.h"

/// One choice of a `CheckboxGroup`: a button with a child named "checkmark".
class ButtonCheckbox : public Component {
public:
    bool isChecked() const { return checkboxObject_->isActive(); }
    void setChecked(bool checked);
    int idInGroup() const { return idInGroup_; }
    void setIdInGroup(int id) { idInGroup_ = id; }

    /// Carries its id in the group.
    SignalInt signalOnClick;

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;

    Child<GGButton> button_{this};
    Child<SceneObject> checkboxObject_{this, "checkmark"};
    float uncheckedOpacity_ = 0.8f;
    int idInGroup_ = 0;
};

/// Keeps exactly one of the `ButtonCheckbox`es below it checked: at first, the first.
class CheckboxGroup : public Component {
public:
    /// -1 when it has no boxes.
    int checkedButton() const { return selected_; }
    void setCheckedButton(int index);

    /// After every click, also one on the box that was checked already.
    SignalVoid signalOnChanged;

private:
    void onCreated() override;

    std::vector<Ref<ButtonCheckbox>> checkboxes_;
    int selected_ = -1;
};

/// A toggle with a title.
class CheckBox : public Component {
public:
    struct Params {
        /// Empty keeps the layout's.
        std::string title;
        bool is_checked = false;
    };

    void createCheckBox(const Params& params);
    bool isChecked() const { return checkBox_->value(); }
    void setValue(bool checked) { checkBox_->setValue(checked); }
    void check() { setValue(true); }
    void unCheck() { setValue(false); }

    /// After every change.
    SignalVoid signalCheckBoxClick;

private:
    void onCreated() override;

    Child<Toggle> checkBox_{this};
    Child<CandyLabel> checkBoxLabel_{this, "checkBoxLabel"};
};

/// A row of a list of friends that can be ticked, with the friend's photo and first name.
class CheckBoxFriend : public Component {
public:
    void createCheckBoxFriend(const SocialFriend& shown, bool isSelected);
    bool isSelected() const { return checkBox_->value(); }
    void select() { checkBox_->setValue(true); }
    void deselect() { checkBox_->setValue(false); }

    /// After every later change.
    Signal<SocialFriend> signalOnCheckBoxClick;

private:
    Child<Toggle> checkBox_{this};
    Child<WebSprite> photo_{this};
    Child<CandyLabel> playerNameLabel_{this, "playerNameLabel"};
};
