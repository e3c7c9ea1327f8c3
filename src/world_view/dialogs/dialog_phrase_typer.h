#pragma once

#include "core/callbacks/signal.h"
#include "platform/base/cancellation.h"
#include "platform/scene/component.h"
#include "platform/ui/label.h"
#include "world_view/dialogs/dialog_phrase_parser.h"

struct SerDialogPhrase;

/// Types a phrase into its label letter by letter, and then waits for a tap.
class DialogPhraseTyper : public Component {
public:
    /// `callback` runs at the tap after the phrase is complete.
    void typePhrase(const SerDialogPhrase& phrase, CallbackVoid callback);
    /// The player's tap. It completes the phrase, or leaves one that is all but complete.
    void skip();
    /// Shows the whole phrase now.
    void finishTyping();
    /// Forgets the phrase and its callback, and empties the label.
    void clean();
    bool isTyping() const { return isTyping_; }

    SignalVoid signalOnFinishedTyping;

private:
    void onDestroyed() override { clean(); }
    Task<void> typeLetters(CancellationToken token);

    Child<Label> typeTo_{this};
    std::optional<MDialogPhraseParser> currentPhrase_;
    CallbackVoid currentCallback_;
    CancellationSource typing_;
    /// The number of the letter that comes next.
    int currentLength_ = 0;
    bool isTyping_ = false;
};
