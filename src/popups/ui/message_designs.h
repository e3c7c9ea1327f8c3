#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"

#include <optional>
#include <string>

class GameScene;
class MessagePopUp;
struct ProgressLoss;

// The designs of `MessagePopUp`, each with a layout of its name. One that cannot be opened answers
// as if the player had closed it.

using MessageOpened = Callback<void(MessagePopUp&)>;

namespace UpdateGamePopUp {
void create(GameScene& parent, CallbackVoid onClose, CallbackVoid onUpdateClick,
            MessageOpened callback = {});
} // namespace UpdateGamePopUp

namespace TransactionProcessingPopUp {
void create(GameScene& parent, CallbackVoid onClose, MessageOpened callback = {});
} // namespace TransactionProcessingPopUp

namespace RateGamePopUp {
void create(GameScene& parent, CallbackVoid onClose, CallbackVoid onRateClick,
            MessageOpened callback = {});

void markShown();
/// 0 when it was never shown.
int getLastShownLaunch();
void markRated();
bool isRated();
} // namespace RateGamePopUp

namespace LikeGamePopUp {
void create(GameScene& parent, CallbackVoid onClose, CallbackVoid onLikeClick,
            MessageOpened callback = {});

void markShown();
bool isShown();
void markLiked();
bool isLiked();
} // namespace LikeGamePopUp

namespace ResetProgressConfirmationPopUp {
void create(GameScene& parent, CallbackVoid onYes, CallbackVoid onNo);
} // namespace ResetProgressConfirmationPopUp

namespace NoInternetPopUp {
void createWithRetry(GameScene& parent, CallbackVoid onRetry, CallbackVoid onClose,
                     MessageOpened callback = {});
void createWithCancel(GameScene& parent, CallbackVoid onClose, MessageOpened callback = {});
} // namespace NoInternetPopUp

namespace NotificationPopUp {
void create(GameScene& parent, CallbackVoid onYes, CallbackVoid onNo);
} // namespace NotificationPopUp

namespace SureOfferPopUp {
/// On the active scene. The texts are translated already.
void create(CallbackVoid onYes, CallbackVoid onNo, std::string title,
            std::optional<std::string> message = {});
} // namespace SureOfferPopUp

namespace InWorkPopUp {
void create(GameScene& parent, CallbackVoid onClose, MessageOpened callback = {});
} // namespace InWorkPopUp

/// The settings were lost with their file, and the progress was not.
namespace SettingsResetPopUp {
void create(GameScene& parent, CallbackVoid onClose);
} // namespace SettingsResetPopUp

/// The file of the progress was damaged or missing: the game went back to a copy made that long
/// ago, or, without one, starts anew.
/// What "Restore purchases" found at the store: nothing, that many purchases, or no answer.
namespace RestorePurchasesPopUp {
void create(GameScene& parent, bool isAnswered, int found);
} // namespace RestorePurchasesPopUp

namespace ProgressLossPopUp {
void create(GameScene& parent, const ProgressLoss& loss, CallbackVoid onClose);
} // namespace ProgressLossPopUp

/// Unsent progress was found damaged and left out; the rest was kept.
namespace DamagedActionsPopUp {
void create(GameScene& parent, CallbackVoid onClose);
} // namespace DamagedActionsPopUp

namespace FreeUlivesPopUp {
void create(GameScene& parent, int hours, CallbackVoid onClose, MessageOpened callback = {});
} // namespace FreeUlivesPopUp
