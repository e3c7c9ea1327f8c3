/*
 * Builds a grid of avatar buttons, tracks the one selected and saves it when the pop-up hides.
 * init creates the buttons and registers them, and registration also finds the one that matches
 * the profile. A click then either selects an avatar, toggles the requirements of a locked one, or
 * starts a log-in for the photo. Number 0 stands for the photo, numbers from 1 for the built-in
 * avatars, and a non-empty id for a custom one. Nothing reaches FriendsManager's setters until
 * sendChoice runs on hide.
 */
#include "social/ui/profile/player_avatar_pop_up.h"

#include "app/icons/global_icon_storage.h"
#include "backend/auth/api_auth.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "core/text/translation.h"
#include "economy/avatar/avatar_border.h"
#include "economy/avatar/player_avatar_viewer.h"
#include "platform/scene/layouts.h"
#include "social/friends/friends_manager.h"
#include "social/ui/social_login_route.h"
#include "world/ui/locked_item_requirements_widget.h"

#include <fmt/core.h>

REGISTER_COMPONENT(OneAvatarButton);
REGISTER_COMPONENT(PlayerAvatarPopUp);

namespace {

constexpr std::string_view BUTTON_TEMPLATE = "social/player_avatar_pop_up#avatarButton";
constexpr std::string_view REQUIREMENTS_TEMPLATE = "lockedItemRequirements";

PlayerProfile currentProfile() {
    const Ref<Player> player = Api::Instance().currentPlayer();
    // With no current player the callers get a default profile instead of a null to check.
    return player ? player->profile : PlayerProfile();
}

} // namespace

void OneAvatarButton::onCreated() {
    button_->signalOnClick().AddListener(this, [this] { signalOnButtonClick.Invoke(this); });
    const auto stroke = static_cast<BorderType>(currentProfile().stroke);
    // Every stroke other than Vip falls back to the Simple border.
    selectionBorderLayout_->setState(stroke == BorderType::Vip ? stroke : BorderType::Simple);
    setSelected(false);
}

void OneAvatarButton::setAvatar(int avatarId) {
    avatarId_ = avatarId;
    avatar_->setSprite(GlobalIconStorage::Instance().getDefaultAvatar(avatarId));
    // Must be set before the overlay line below, because isLocked reads it. Null means that
    // nothing is required.
    avatarRequirements_ = PlayerAvatarsRequirements::getAvatarRequirements(avatarId);
    lockedOverlay_->setActive(isLocked());
    unlockedPin_->setActive(FriendsManager::Instance().isAvatarJustUnlocked(avatarId));
}

void OneAvatarButton::makeCustomAvatar(const std::string& customAvatarId) {
    // This id is what makes isCustomAvatar true. avatarId_ is not touched and stays 0 on a new
    // button, the same number as the photo, so test isCustomAvatar before using the number.
    customAvatarId_ = customAvatarId;
    avatarRequirements_ = nullptr;
    lockedOverlay_->setActive(false);
    // If there is no icon for the id, the sprite already in the layout stays.
    if (const Ref<Sprite> icon =
            GlobalIconStorage::Instance().customAvatars.getIcon(customAvatarId)) {
        avatar_->setSprite(icon);
    }
    unlockedPin_->setActive(FriendsManager::Instance().isCustomAvatarJustUnlocked(customAvatarId));
}

void OneAvatarButton::setSelected(bool selected) {
    selectionBorder_->setActive(selected);
    defaultBorder_->setActive(!selected);
    // Selecting an avatar removes its "new" pin, and deselecting it does not bring the pin back.
    if (selected) {
        unlockedPin_->setActive(false);
    }
}

void PlayerAvatarPopUp::createPopUp(GameScene& parent, CallbackVoid onCloseCallback) {
    openPopUp<PlayerAvatarPopUp>(
        parent, "PlayerAvatarPopUp",
        [onCloseCallback](PlayerAvatarPopUp& popUp) {
            popUp.init();
            if (onCloseCallback) {
                popUp.signalOnHide.AddListener(&popUp, onCloseCallback);
            }
        },
        onCloseCallback);
}

void PlayerAvatarPopUp::onCreated() {
    setTitle(Translation::_("Avatars"));
    // What a locked avatar needs stands beside it, and would stay behind as the avatars move.
    scrollView_->dragStarted.add(this, [this] { removeRequirements(); });
}

void PlayerAvatarPopUp::init() {
    photoButton_->setAvatar(0);
    registerButton(*photoButton_);
    const LayoutTemplate buttonTemplate(BUTTON_TEMPLATE);
    // Starts at 1 because 0 is the photo button, which is part of the layout and registered above.
    for (int avatarId = 1; avatarId <= TOTAL_AVATARS; ++avatarId) {
        const auto button = buttonTemplate.create<OneAvatarButton>(*avatarsTable_);
        button->sceneObject().setName(fmt::format("avatar{}", avatarId));
        button->setAvatar(avatarId);
        registerButton(*button);
    }
    const Ref<Player> player = Api::Instance().currentPlayer();
    for (const std::string& custom :
         player ? player->coreData.unlockedAvatars : std::vector<std::string>()) {
        // An owned id that FriendsManager does not know gets no button.
        if (FriendsManager::Instance().getCustomAvatar(custom)) {
            const auto button = buttonTemplate.create<OneAvatarButton>(*avatarsTable_);
            button->sceneObject().setName("avatar-" + custom);
            button->makeCustomAvatar(custom);
            registerButton(*button);
        }
    }
    // Waits until all buttons are registered, since select updates the borders of everything in
    // visibleAvatars_. If no button matched the profile, none is selected.
    if (initialSelected_) {
        select(*initialSelected_);
    }
    updatePhotoState();
    avatarsTable_->reposition();
    scrollView_->resetPosition();
    signalOnHide.AddListener(this, [this] { sendChoice(); });
    // Comes after the buttons are built, because they ask FriendsManager which avatars are just
    // unlocked in order to show their pins.
    FriendsManager::Instance().markAllUnlockedAvatarsAsShown();
}

void PlayerAvatarPopUp::registerButton(OneAvatarButton& button) {
    // A custom avatar matches by its id alone: its number says nothing of the profile.
    const PlayerProfile profile = currentProfile();
    // With avatar 5 and no custom id, button 5 matches. With avatar 5 and custom id "x", only the
    // button for "x" does.
    const bool matches = button.isCustomAvatar()
                             ? button.customAvatarId() == profile.customAvatar
                             : profile.customAvatar.empty() && button.avatarId() == profile.avatar;
    if (matches) {
        initialSelected_ = &button;
    }
    visibleAvatars_.push_back(&button);
    button.signalOnButtonClick.AddListener(
        this, [this](OneAvatarButton* const& clicked) { onAvatarClick(*clicked); });
}

void PlayerAvatarPopUp::onAvatarClick(OneAvatarButton& button) {
    // Without a social log-in there is no photo to choose. The click may start the log-in but
    // selects nothing, so the player has to click again afterwards.
    if (!button.isCustomAvatar() && button.avatarId() == 0 &&
        !ApiAuth::Instance().isSocialLoggedIn()) {
        if (SocialLoginRoute::isFacebookAllowed()) {
            SocialLoginRoute::logIn(LogInProvider::Any,
                                    weakly(this, [this](bool) { updatePhotoState(); }));
        }
        return;
    }
    // A locked avatar only shows or hides its requirements; the earlier selection stays and is
    // what gets saved.
    if (!button.isCustomAvatar() && button.isLocked()) {
        toggleRequirements(button);
        return;
    }
    removeRequirements();
    select(button);
}

void PlayerAvatarPopUp::select(OneAvatarButton& button) {
    selectedAvatar_ = &button;
    for (OneAvatarButton* visible : visibleAvatars_) {
        visible->setSelected(visible == selectedAvatar_);
    }
}

void PlayerAvatarPopUp::toggleRequirements(OneAvatarButton& button) {
    // Has to be read before removeRequirements clears the id. With 7 open, a click on 7 just
    // closes it, while a click on 9 replaces it.
    const bool wasShown = shownAvatarInfoWidgetId_ == button.avatarId();
    removeRequirements();
    if (wasShown || !button.avatarRequirements()) {
        return;
    }
    SceneObject& place = *requirementWidgetPlace_;
    // The button and the place have different parents, so the position goes through world space. A
    // button at (100, 40) in the place's parent puts the place at (100, 176) with the offset of
    // (0, 136).
    place.setPosition(place.parent()->toLocal(button.sceneObject().worldPosition()) +
                      requirementWidgetOffset_);
    const auto widget =
        LayoutTemplate(REQUIREMENTS_TEMPLATE).create<LockedItemRequirementsWidget>(place);
    widget->init(*button.avatarRequirements(), UnlockRequirements::LabelStyle::Full);
    widget->signalOnDestroy.AddListener(this, [this] { shownAvatarInfoWidgetId_.reset(); });
    requirementWidget_ = widget;
    shownAvatarInfoWidgetId_ = button.avatarId();
}

void PlayerAvatarPopUp::removeRequirements() {
    if (LockedItemRequirementsWidget* widget = requirementWidget_.get()) {
        widget->hideAndDestroy();
    }
    requirementWidget_ = {};
    shownAvatarInfoWidgetId_.reset();
}

void PlayerAvatarPopUp::updatePhotoState() {
    const bool isSocial = ApiAuth::Instance().isSocialLoggedIn();
    // A social log-in always has the cell. Otherwise it appears only as an invitation: Facebook
    // must be allowed and the player not logged in by any other means.
    const bool hasPhotoCell =
        isSocial || (SocialLoginRoute::isFacebookAllowed() && !ApiAuth::Instance().isLoggedIn());
    facebookLayout_->setState(hasPhotoCell ? FacebookLayout::WithFacebook
                                           : FacebookLayout::NoFacebook);
    if (isSocial) {
        // Puts the default picture in place first, before the web sprite is given the photo's
        // address.
        photoButton_->setAvatar(0);
        if (auto* photo = photoButton_->avatar().component<WebSprite>()) {
            photo->setPutInCache(true);
            photo->setSpriteUrl(PlayerAvatarViewer::photoAddress(currentProfile()));
        }
    }
    photoButton_->sceneObject().parent()->setActive(hasPhotoCell);
    avatarConnectToFacebook_->setActive(!isSocial);
    // The photo cell may have appeared or gone, so the grid is laid out again.
    avatarsTable_->reposition();
}

void PlayerAvatarPopUp::sendChoice() {
    // Nothing matched the profile and nothing was clicked, so the saved avatar is left alone.
    if (!selectedAvatar_) {
        return;
    }
    if (selectedAvatar_->isCustomAvatar()) {
        FriendsManager::Instance().setCustomAvatar(selectedAvatar_->customAvatarId());
    } else {
        FriendsManager::Instance().setAvatar(selectedAvatar_->avatarId());
    }
}
