/*
 * Shows the player's name and picture with buttons that lead on to other pop-ups, and takes a new
 * nickname. EnsurePlayerNameRoute holds the rule for what counts as a name, and both pop-ups
 * follow it. The name pop-up is filled by init, which runs from the setup callback given to
 * openPopUp. A confirmed name goes into ApiPendingActions as an action, and signalOnHide then
 * hands control back to the code that opened the pop-up.
 */
#include "social/ui/profile/edit_profile_pop_up.h"

#include "analytics/analytics_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "core/storage/key_value.h"
#include "core/text/translation.h"
#include "economy/avatar/avatar_actions.h"
#include "services/analytics/statistics2.h"
#include "social/friends/friends_manager.h"
#include "social/ui/profile/player_avatar_pop_up.h"
#include "social/ui/settings_route.h"

REGISTER_COMPONENT(EditProfilePopUp);
REGISTER_COMPONENT(ChangePlayerNamePopUp);

namespace {

std::string flowCategory(ChangeNameMode mode) {
    return "Nickname-" + enumName(mode);
}

// The mode's name ends the key, so each mode keeps its own flag in storage.
std::string shownKey(ChangeNameMode mode) {
    return std::string(ChangePlayerNamePopUp::POPUP_SHOWN_STORAGE) + enumName(mode);
}

} // namespace

std::optional<std::string> EnsurePlayerNameRoute::displayName() {
    const Ref<Player> player = Api::Instance().currentPlayer();
    return player ? player->getDialogName() : std::nullopt;
}

// The comparison is exact, capitals included: "Friend" must be changed, "friend" may stay.
bool EnsurePlayerNameRoute::changeNicknameRequired(std::string_view nickname) {
    return nickname == NICKNAME_TO_CHANGE;
}

// Three cases count as having no name: no current player or dialog name, an empty one, and the
// placeholder nickname.
bool EnsurePlayerNameRoute::isNameSet() {
    const std::optional<std::string> name = displayName();
    return name && !name->empty() && !changeNicknameRequired(*name);
}

Task<void> EnsurePlayerNameRoute::startRoute() {
    GameScene* scene = GameScene::activeScene();
    // With no active scene there is nowhere to ask, so the route also ends here, and its end does
    // not prove that a name is set.
    if (isNameSet() || !scene) {
        co_return;
    }
    // The coroutine sleeps until the pop-up calls done. Closing without typing a name resumes it
    // as well.
    co_await whenCalled([scene](const CallbackVoid& done) {
        ChangePlayerNamePopUp::createPopUp(*scene, ChangeNameMode::ChangeNickname, done);
    });
}

void EditProfilePopUp::createPopUp(GameScene& parent, Callback<void(EditProfilePopUp&)> callback) {
    openPopUp<EditProfilePopUp>(parent, "EditProfilePopUp", std::move(callback));
}

void EditProfilePopUp::onCreated() {
    updatePlayer();
    // Takes a plain function pointer, so the openers passed below must be lambdas without
    // captures.
    const auto leadsTo = [this](GGButton& button, void (*open)(GameScene&)) {
        button.signalOnClick().AddListener(this, [this, open] {
            GameScene* parent = parentScene();
            // The next pop-up opens before this one hides, and a second click during the hiding
            // opens nothing.
            if (!hideStarted() && parent) {
                open(*parent);
                hide();
            }
        });
    };
    leadsTo(*playerNameButton_, [](GameScene& parent) {
        // The return callback opens the profile again, so a new pop-up reads the name afresh.
        ChangePlayerNamePopUp::createPopUp(parent, ChangeNameMode::ChangeNickname,
                                           SettingsRoute::openEditPopUp);
    });
    const auto openAvatars = [](GameScene& parent) {
        PlayerAvatarPopUp::createPopUp(parent, SettingsRoute::openEditPopUp);
    };
    leadsTo(*avatarButton_, openAvatars);
    leadsTo(*editAvatarButton_, openAvatars);
    editAvatarPin_->setActive(FriendsManager::Instance().hasAnyJustUnlockedAvatar());
}

void EditProfilePopUp::updatePlayer() {
    const std::optional<std::string> name = EnsurePlayerNameRoute::displayName();
    // isNameSet is true only when displayName has a value, which is what permits reading *name
    // here.
    playerName_->setText(EnsurePlayerNameRoute::isNameSet() ? *name : Translation::_("Player"));
}

void ChangePlayerNamePopUp::createPopUp(GameScene& parent, Mode mode,
                                        CallbackVoid onCloseCallback) {
    openPopUp<ChangePlayerNamePopUp>(
        parent, "ChangePlayerNamePopUp",
        [mode, onCloseCallback](ChangePlayerNamePopUp& popUp) {
            popUp.init(mode);
            if (onCloseCallback) {
                // The same callback also goes to openPopUp below as its last argument, apart from
                // the hide signal.
                popUp.signalOnHide.AddListener(&popUp, onCloseCallback);
            }
        },
        onCloseCallback);
}

std::string ChangePlayerNamePopUp::getName(const std::string& fromPlayer,
                                           const std::string& defaultValue,
                                           const std::string& placeHolderName) {
    // The placeholder is set whichever value is returned. An empty fromPlayer gives the default;
    // "Ann" gives "Ann".
    searchPlaceholder_->setText(placeHolderName);
    return fromPlayer.empty() ? defaultValue : fromPlayer;
}

void ChangePlayerNamePopUp::onCreated() {
    searchInput_->setMaxLength(MAX_NAME_LENGTH);
    searchInput_->changed.add(this, [this] { showPlaceholder(); });
    searchInput_->submitted.add(this, [this] { onOkClick(); });
    okButton_->signalOnClick().AddListener(this, [this] { onOkClick(); });
}

void ChangePlayerNamePopUp::init(Mode mode) {
    activeMode_ = mode;
    shown_ = KeyValue::readBool(shownKey(mode));
    const std::optional<std::string> name = EnsurePlayerNameRoute::displayName();
    cachedName_ = EnsurePlayerNameRoute::isNameSet() ? *name : "";
    setTitle(Translation::_("Change Name"));
    helpTitle_->setText(Translation::_("Enter your name:"));
    // On later openings the field already holds the current name, ready to edit. On the first one
    // for this mode the field is empty and the name stands behind it as the placeholder.
    if (shown_) {
        getName("", "", Translation::_("Your Name"));
        searchInput_->setText(cachedName_);
    } else {
        searchInput_->setText("");
        getName(cachedName_, Translation::_("Your Name"), cachedName_);
        // Written on opening, not on confirming, so a player who closes the first pop-up unchanged
        // gets the filled field next time.
        KeyValue::writeBool(shownKey(mode), true);
    }
    // Brings the placeholder in line with the text set above, without relying on the field's
    // change event.
    showPlaceholder();
    Statistics2::logFlowPoint(flowCategory(mode), "Open");
    signalOnHide.AddListener(this,
                             [mode] { Statistics2::logFlowPoint(flowCategory(mode), "Close"); });
    searchInput_->focus();
}

void ChangePlayerNamePopUp::showPlaceholder() {
    searchPlaceholder_->setActive(searchInput_->text().empty());
}

void ChangePlayerNamePopUp::onOkClick() {
    // The OK button and the field's submit both lead here; this check keeps them from queueing the
    // change twice.
    if (hideStarted()) {
        return;
    }
    const Ref<Player> player = Api::Instance().currentPlayer();
    // Without a player there is no profile to change: nothing is queued and the pop-up stays open.
    if (!player) {
        return;
    }
    const std::string typed = searchInput_->text();
    // The action takes both names, so the pet name is passed on as it is. An empty field sends the
    // current nickname again, and that case is not logged as a name change below.
    ApiPendingActions::Instance().addAction(makeRef<ChangeNicknameAction>(
        typed.empty() ? player->profile.nickname : typed, player->profile.petName));
    hideInitiated();
    if (!typed.empty()) {
        AnalyticsManager::Instance().logNameChange(static_cast<int>(activeMode_), typed);
    }
}
