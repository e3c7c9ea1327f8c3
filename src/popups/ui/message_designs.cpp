/*
 * Turns each kind of message into a set of MessagePopUp parameters: the name of a layout, the
 * texts that the layout cannot know, and a callback for each way out. MessagePopUp::createPopUp
 * does the rest and lets one of those callbacks run. The rate and like prompts also keep small
 * integers in KeyValue, which outlive the pop-ups and tell callers what the player has already
 * seen or done.
 */
#include "popups/ui/message_designs.h"

#include "backend/player/api.h"
#include "backend/player/player.h"
#include "backend/player/progress_loss.h"
#include "core/storage/key_value.h"
#include "core/text/plural.h"
#include "core/text/time_format.h"
#include "core/text/translation.h"
#include "popups/ui/message_pop_up.h"

// A design's title is in its layout, unless the caller chooses it.

namespace {

// These strings name stored values, so changing one makes the game forget what was saved under it.
// The rated flag lives under "rate.liked", apart from "like.liked".
constexpr std::string_view RATE_SHOWN_KEY = "rate.shown";
constexpr std::string_view RATED_KEY = "rate.liked";
constexpr std::string_view LIKE_SHOWN_KEY = "like.shown";
constexpr std::string_view LIKED_KEY = "like.liked";

} // namespace

void UpdateGamePopUp::create(GameScene& parent, CallbackVoid onClose, CallbackVoid onUpdateClick,
                             MessageOpened callback) {
    // The two ways out differ here: closing runs onClose, while the button runs onUpdateClick
    // alone, so that callback must also do whatever has to follow the pop-up.
    MessagePopUp::createPopUp(parent, "UpdateGamePopUp",
                              {.onClose = onClose, .onButtonClick = onUpdateClick}, callback);
}

void TransactionProcessingPopUp::create(GameScene& parent, CallbackVoid onClose,
                                        MessageOpened callback) {
    // The button only acknowledges the message, so it shares a callback with closing. It still
    // runs once, because MessagePopUp ignores every action after the first.
    MessagePopUp::createPopUp(parent, "TransactionProcessingPopUp",
                              {.onClose = onClose, .onButtonClick = onClose}, callback);
}

void RateGamePopUp::create(GameScene& parent, CallbackVoid onClose, CallbackVoid onRateClick,
                           MessageOpened callback) {
    MessagePopUp::createPopUp(parent, "RateGamePopUp",
                              {.onClose = onClose, .onButtonClick = onRateClick}, callback);
}

// Stores the number of the launch, not a plain flag, since RateMiniRoute::isTimeToShow() measures
// the distance from it. Launch 0 is stored as 1 because 0 means that the prompt was never shown;
// without this, a prompt at launch 0 would be due again at once.
void RateGamePopUp::markShown() {
    const int launch = Api::Instance().currentPlayer()->launch;
    KeyValue::writeInt(RATE_SHOWN_KEY, launch == 0 ? 1 : launch);
}

int RateGamePopUp::getLastShownLaunch() {
    return KeyValue::readInt(RATE_SHOWN_KEY);
}

// Being rated does not stop the prompts: it only makes launchGap() in the rate route choose a
// longer gap below launch 100.
void RateGamePopUp::markRated() {
    KeyValue::writeInt(RATED_KEY, 1);
}

bool RateGamePopUp::isRated() {
    return KeyValue::readInt(RATED_KEY) > 0;
}

void LikeGamePopUp::create(GameScene& parent, CallbackVoid onClose, CallbackVoid onLikeClick,
                           MessageOpened callback) {
    // Saying no and closing the pop-up have the same outcome, and neither marks the game as liked:
    // that is left to whoever calls markLiked().
    MessagePopUp::createPopUp(parent, "LikeGamePopUp",
                              {.onClose = onClose, .onButtonClick = onLikeClick, .onNo = onClose},
                              callback);
}

// Unlike the rate prompt, this keeps only the fact that it was shown, not the launch, so no
// interval can be worked out from it.
void LikeGamePopUp::markShown() {
    KeyValue::writeInt(LIKE_SHOWN_KEY, 1);
}

bool LikeGamePopUp::isShown() {
    return KeyValue::readInt(LIKE_SHOWN_KEY) > 0;
}

void LikeGamePopUp::markLiked() {
    KeyValue::writeInt(LIKED_KEY, 1);
}

bool LikeGamePopUp::isLiked() {
    return KeyValue::readInt(LIKED_KEY) > 0;
}

void ResetProgressConfirmationPopUp::create(GameScene& parent, CallbackVoid onYes,
                                            CallbackVoid onNo) {
    // Closing counts as a refusal. As no onDropped is given, a pop-up that cannot be opened also
    // answers with onNo, so onYes needs a real tap on the yes button.
    MessagePopUp::createPopUp(parent, "ResetProgressConfirmationPopUp",
                              {.onClose = onNo, .onYes = onYes, .onNo = onNo});
}

void NoInternetPopUp::createWithRetry(GameScene& parent, CallbackVoid onRetry, CallbackVoid onClose,
                                      MessageOpened callback) {
    // One layout serves both variants. Here the button's text is replaced, and a retry is kept
    // apart from giving up: if the pop-up cannot be opened, onClose runs and not onRetry, so a
    // failed opening cannot start a loop of retries by itself.
    MessagePopUp::createPopUp(
        parent, "NoInternetPopUp",
        {.buttonTitle = Translation::_("Retry"), .onClose = onClose, .onButtonClick = onRetry},
        callback);
}

void NoInternetPopUp::createWithCancel(GameScene& parent, CallbackVoid onClose,
                                       MessageOpened callback) {
    // No button title is passed, so the layout's own stays, and the button does the same as
    // closing.
    MessagePopUp::createPopUp(parent, "NoInternetPopUp",
                              {.onClose = onClose, .onButtonClick = onClose}, callback);
}

void NotificationPopUp::create(GameScene& parent, CallbackVoid onYes, CallbackVoid onNo) {
    // As with the other yes-or-no designs, closing or failing to open is taken as a no.
    MessagePopUp::createPopUp(parent, "NotificationPopUp",
                              {.onClose = onNo, .onYes = onYes, .onNo = onNo});
}

void SureOfferPopUp::create(CallbackVoid onYes, CallbackVoid onNo, std::string title,
                            std::optional<std::string> message) {
    // There is no parent parameter, so an active scene must exist when this is called: the pointer
    // is dereferenced without a check. An absent message leaves the layout's text in place.
    MessagePopUp::createPopUp(
        *GameScene::activeScene(), "SureOfferPopUp",
        {.title = title, .message = message, .onClose = onNo, .onYes = onYes, .onNo = onNo});
}

void InWorkPopUp::create(GameScene& parent, CallbackVoid onClose, MessageOpened callback) {
    MessagePopUp::createPopUp(parent, "InWorkPopUp", {.onClose = onClose, .onButtonClick = onClose},
                              callback);
}

void SettingsResetPopUp::create(GameScene& parent, CallbackVoid onClose) {
    MessagePopUp::createPopUp(parent, "SettingsResetPopUp",
                              {.onClose = onClose, .onButtonClick = onClose});
}

void DamagedActionsPopUp::create(GameScene& parent, CallbackVoid onClose) {
    MessagePopUp::createPopUp(parent, "DamagedActionsPopUp",
                              {.onClose = onClose, .onButtonClick = onClose});
}

// Chooses among three texts. The missing answer is tested first, because found says nothing
// without one: (false, 0) reports an unreachable store, (true, 0) reports that there were no
// purchases, and (true, 3) gives the plural text with 3 as its count. No callbacks are set, so the
// caller does not learn when it closes.
void RestorePurchasesPopUp::create(GameScene& parent, bool isAnswered, int found) {
    MessagePopUp::Params params{
        .message = !isAnswered  ? Translation::_("The store could not be reached, so "
                                                  "nothing was restored. Please try "
                                                  "again later.")
                   : found == 0 ? Translation::_("No earlier purchases were found "
                                                 "for this account.")
                                : Translation::plural("{count} earlier purchase was found "
                                                      "and restored.",
                                                      "{count} earlier purchases were "
                                                      "found and restored.",
                                                      found)};
    MessagePopUp::createPopUp(parent, "RestorePurchasesPopUp", params);
}

// Expects a real loss: a kind of None would fall through to one of the "Progress lost" texts, so
// the caller has to filter it out, as ProgressLossRoute does. The kind is looked at first, and
// isDamagedFileKept matters only when there was no copy to go back to.
void ProgressLossPopUp::create(GameScene& parent, const ProgressLoss& loss, CallbackVoid onClose) {
    MessagePopUp::Params params{.onClose = onClose, .onButtonClick = onClose};
    const int64_t copyAgeMs = loss.copyAgeMs;
    if (loss.kind == ProgressLoss::Kind::BackToCopy) {
        params.title = Translation::_("Progress restored");
        constexpr int64_t MINUTE_MS = 60'000;
        // Below one minute the text names no time, as the loss is negligible. An age of 59,999 ms
        // gives the "moments before" text, and 60,000 ms is the first to be formatted as a time.
        params.message =
            copyAgeMs < MINUTE_MS
                ? Translation::_("The file that kept your progress on this computer was damaged or "
                                 "missing, so the game went back to the copy it made moments "
                                 "before, and little or nothing was lost.")
                : Translation::_(
                      "The file that kept your progress on this computer was damaged or missing, "
                      "so the game went back to the copy it made {time} ago. Anything played "
                      "after that is lost.",
                      {{"time", TimeFormatMS::formatTimeSingleComponent(copyAgeMs)}});
    } else if (!loss.isDamagedFileKept) {
        // With no damaged file kept, the text speaks of a missing file. The last branch differs in
        // telling the player that the damaged file is still in the game's folder.
        params.title = Translation::_("Progress lost");
        params.message = Translation::_(
            "The file that kept your progress on this computer is missing, and so is its copy, so "
            "the game starts anew.");
    } else {
        params.title = Translation::_("Progress lost");
        params.message = Translation::_(
            "The file that kept your progress on this computer was damaged, and there was no "
            "sound copy of it, so the game starts anew. The damaged file is kept in the game's "
            "folder.");
    }
    MessagePopUp::createPopUp(parent, "ProgressLossPopUp", params);
}

void FreeUlivesPopUp::create(GameScene& parent, int hours, CallbackVoid onClose,
                             MessageOpened callback) {
    MessagePopUp::Params params{.onClose = onClose, .onButtonClick = onClose};
    // The count picks the form as well as filling {count}: 1 gives "1 hour" and 2 gives "2 hours"
    // in English. Both forms must be passed whole, since a translation may order the words
    // differently.
    params.message =
        Translation::plural("Congratulations! You get unlimited energy for {count} hour.",
                            "Congratulations! You get unlimited energy for {count} hours.", hours);
    // The bare duration goes to a label of its own and is shown only if the layout has one.
    params.secondaryMessage = Translation::plural("{count} hour", "{count} hours", hours);
    MessagePopUp::createPopUp(parent, "FreeUlivesPopUp", params, callback);
}
