/*
 * Types a phrase into a label letter by letter and calls back once the player taps on.
 * `typePhrase` resets everything and starts the loop, which ends in `finishTyping` by itself or
 * through `skip`. Finishing only shows the full text and raises the signal; the callback waits for
 * a tap.
 */
#include "world_view/dialogs/dialog_phrase_typer.h"

#include "platform/base/main_loop.h"
#include "world/content/ser_dialogs.h"

REGISTER_COMPONENT(DialogPhraseTyper);

namespace {

constexpr float LETTER_TIME = 0.01f;
constexpr float PAUSE_TIME = 0.2f;
constexpr float FONT_SIZE_NORMAL = 45;
constexpr float FONT_SIZE_EMOJI = 70;
/// A player who taps this close to the end has read the phrase.
constexpr int ALLOW_SKIP_SYMBOLS = 7;

} // namespace

void DialogPhraseTyper::typePhrase(const SerDialogPhrase& phrase, CallbackVoid callback) {
    // Stops the previous phrase and drops its callback without calling it.
    clean();
    currentPhrase_.emplace(phrase.getTranslatedText(), MDialogPhraseParser::Mode::RichLabels);
    currentCallback_ = std::move(callback);
    typeTo_->setFontSize(currentPhrase_->isEmojiOnly() ? FONT_SIZE_EMOJI : FONT_SIZE_NORMAL);
    isTyping_ = true;
    typing_ = {};
    typeLetters(typing_.token());
}

Task<void> DialogPhraseTyper::typeLetters(CancellationToken token) {
    for (currentLength_ = 1; currentLength_ <= currentPhrase_->getLength(); ++currentLength_) {
        // Shows the letters before the current one, then waits for the current one. In "Hi|!" the
        // "!" waits 0.01 + 0.2 = 0.21 seconds. The last letter appears through `finishTyping`.
        typeTo_->setText(currentPhrase_->getFormattedPhrase(currentLength_ - 1));
        const float letterTime = currentPhrase_->getWaitLetter(currentLength_) ? LETTER_TIME : 0;
        co_await delaySeconds(letterTime + currentPhrase_->getPause(currentLength_) * PAUSE_TIME,
                              token);
    }
    finishTyping();
}

void DialogPhraseTyper::finishTyping() {
    typing_.cancel();
    isTyping_ = false;
    typeTo_->setText(currentPhrase_ ? currentPhrase_->getFullPhrase() : "");
    signalOnFinishedTyping.Invoke();
}

void DialogPhraseTyper::skip() {
    if (isTyping_) {
        // Of 20 letters, a tap at letter 12 only completes the text, since 12 + 7 is below 20; at
        // letter 13 the same tap also moves on.
        const bool isFarFromEnd = currentLength_ + ALLOW_SKIP_SYMBOLS < currentPhrase_->getLength();
        finishTyping();
        if (isFarFromEnd) {
            return;
        }
    }
    // The field is emptied before the call, so the callback can start the next phrase and its new
    // callback is kept.
    std::exchange(currentCallback_, {})();
}

void DialogPhraseTyper::clean() {
    typing_.cancel();
    isTyping_ = false;
    currentPhrase_.reset();
    currentCallback_ = {};
    typeTo_->setText("");
}
