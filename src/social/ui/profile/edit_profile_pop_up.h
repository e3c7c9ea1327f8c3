#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"
#include "platform/ui/text_field.h"

/// The player's name and picture, with the ways to change each.
class EditProfilePopUp : public PopUp {
public:
    static void createPopUp(GameScene& parent, Callback<void(EditProfilePopUp&)> callback);

    void updatePlayer();

private:
    void onCreated() override;

    Child<GGButton> playerNameButton_{this, "playerNameButton"};
    Child<GGButton> avatarButton_{this, "avatarButton"};
    Child<GGButton> editAvatarButton_{this, "editAvatarButton"};
    Child<Widget> editAvatarPin_{this, "editAvatarPin"};
    Child<Label> playerName_{this, "playerName"};
};

NAMED_ENUM(ChangeNameMode, ChangeNickname);

/// Asks for the name that other players see.
class ChangePlayerNamePopUp : public PopUp {
public:
    using Mode = ChangeNameMode;
    static constexpr std::string_view POPUP_SHOWN_STORAGE = "changename.shown.";
    /// The field's own limit: the name is not checked further.
    static constexpr int MAX_NAME_LENGTH = 16;

    static void createPopUp(GameScene& parent, Mode mode, CallbackVoid onCloseCallback = {});
    /// The player's name, or the default; the placeholder shows the other.
    std::string getName(const std::string& fromPlayer, const std::string& defaultValue,
                        const std::string& placeHolderName);

private:
    void init(Mode mode);
    void onCreated() override;
    void onOkClick();
    void showPlaceholder();

    Child<CandyButton> okButton_{this, "okButton"};
    Child<Label> searchPlaceholder_{this, "searchPlaceholder"};
    Child<TextField> searchInput_{this, "searchInput"};
    Child<Label> helpTitle_{this, "helpTitle"};
    Mode activeMode_ = Mode::ChangeNickname;
    std::string cachedName_;
    bool shown_ = false;
};

/// Makes the player choose a name before a feature shows them to others.
namespace EnsurePlayerNameRoute {

/// A new player's nickname, which counts as none (as `IPlayerShort::getDialogName` knows).
inline constexpr std::string_view NICKNAME_TO_CHANGE = "Friend";

bool changeNicknameRequired(std::string_view nickname);
bool isNameSet();
/// Ends at once when the player has a name, else when the name pop-up closes.
Task<void> startRoute();
/// The name that the player is shown by, or none.
std::optional<std::string> displayName();

} // namespace EnsurePlayerNameRoute
