/*
 * Declares the avatar chooser and the button it repeats for each choice. A button knows its
 * avatar, its lock and its looks, but not whether it may be chosen: it sends itself through its
 * signal and the pop-up decides. The pop-up keeps plain pointers to the buttons, which are held by
 * the scene, and uses them to move the selection.
 */
#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/web_sprite.h"
#include "platform/base/weak.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/table.h"
#include "social/friends/player_avatars_requirements.h"

class LockedItemRequirementsWidget;

/// One avatar of the chooser: built in, by number, or custom, by id.
class OneAvatarButton : public Component {
public:
    void setAvatar(int avatarId);
    void makeCustomAvatar(const std::string& customAvatarId);
    // Changes only the borders and the pin; the selection itself is kept by the pop-up.
    void setSelected(bool selected);

    bool isCustomAvatar() const { return !customAvatarId_.empty(); }
    int avatarId() const { return avatarId_; }
    const std::string& customAvatarId() const { return customAvatarId_; }
    const PlayerAvatarRequirements* avatarRequirements() const { return avatarRequirements_; }
    // Asked anew at each call, but the overlay is set only in setAvatar, so it does not follow a
    // later change.
    bool isLocked() const { return avatarRequirements_ && !avatarRequirements_->isDone(); }
    SpriteWidget& avatar() const { return *avatar_; }

    Signal<OneAvatarButton*> signalOnButtonClick;

private:
    void onCreated() override;

    Child<GGButton> button_{this, "button"};
    Child<SpriteWidget> avatar_{this, "avatar"};
    Child<Widget> defaultBorder_{this, "defaultBorder"};
    Child<Widget> selectionBorder_{this, "selectionBorder"};
    Child<Widget> lockedOverlay_{this, "lockedOverlay"};
    Child<Widget> unlockedPin_{this, "unlockedPin"};
    // Bound to the same object name as selectionBorder_: that one switches the border on and off,
    // this one picks its style.
    Child<StateLayout> selectionBorderLayout_{this, "selectionBorder"};
    int avatarId_ = 0;
    // Not owned. Null for a custom avatar, which therefore never counts as locked.
    const PlayerAvatarRequirements* avatarRequirements_ = nullptr;
    std::string customAvatarId_;
};

NAMED_ENUM(FacebookLayout, WithFacebook, Unused, NoFacebook);

/// The avatars to choose from: the photo of the social network, the built-in ones, of which some
/// open with the story, and the custom ones that the player owns. The choice is saved on close.
class PlayerAvatarPopUp : public PopUp {
public:
    static constexpr int TOTAL_AVATARS = PlayerAvatarsRequirements::TOTAL_AVATARS;

    static void createPopUp(GameScene& parent, CallbackVoid onCloseCallback = {});

    // In order of registration: the photo, the built-in avatars, then the custom ones. The photo
    // is listed even while its cell is hidden.
    const std::vector<OneAvatarButton*>& visibleAvatars() const { return visibleAvatars_; }

private:
    void onCreated() override;
    void init();
    void registerButton(OneAvatarButton& button);
    void onAvatarClick(OneAvatarButton& button);
    void select(OneAvatarButton& button);
    void toggleRequirements(OneAvatarButton& button);
    void removeRequirements();
    void updatePhotoState();
    void sendChoice();

    Child<ScrollView> scrollView_{this, "scrollView"};
    Child<Grid> avatarsTable_{this, "avatarsTable"};
    Child<Widget> requirementWidgetPlace_{this, "requirementWidgetPlace"};
    Child<OneAvatarButton> photoButton_{this, "photoButton"};
    Child<Widget> avatarConnectToFacebook_{this, "avatarConnectToFacebook"};
    Child<StateLayout> facebookLayout_{this, "facebookLayout"};
    std::vector<OneAvatarButton*> visibleAvatars_;
    Vec2 requirementWidgetOffset_{0, 136};
    // The avatar number whose requirements are open; empty when none are. It lets a second click
    // on the same avatar close them.
    std::optional<int> shownAvatarInfoWidgetId_;
    // Weak, because the widget can be destroyed without passing through removeRequirements.
    Weak<LockedItemRequirementsWidget> requirementWidget_;
    OneAvatarButton* selectedAvatar_ = nullptr;
    // Found while the buttons are registered and used once, at the end of init; clicks change
    // selectedAvatar_ alone.
    OneAvatarButton* initialSelected_ = nullptr;
};
