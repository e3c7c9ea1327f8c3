#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"

/// A few words and up to three buttons, in any of several designs (message_designs.h). Of its
/// callbacks exactly one runs: that of the player's first action.
class MessagePopUp : public PopUp {
public:
    /// A text that is not given stays as the design has it.
    struct Params {
        std::optional<std::string> title;
        std::optional<std::string> message;
        std::optional<std::string> secondaryMessage;
        std::optional<std::string> buttonTitle;
        /// Also runs when the pop-up could not be opened, unless there is an `onDropped`.
        CallbackVoid onClose;
        CallbackVoid onButtonClick;
        CallbackVoid onYes;
        CallbackVoid onNo;
        CallbackVoid onDropped;
    };
    using Opened = Callback<void(MessagePopUp&)>;

    /// `design` names the layout.
    static void createPopUp(GameScene& parent, std::string design, Params params,
                            Opened callback = {});

private:
    void init(const Params& params);
    void closeOn(SignalVoid& action, CallbackVoid callback);

    OptionalChild<CandyButton> continueButton_{this, "continueButton"};
    OptionalChild<CandyButton> yesButton_{this, "yesButton"};
    OptionalChild<CandyButton> noButton_{this, "noButton"};
    OptionalChild<Label> label_{this, "messageLabel"};
    OptionalChild<Label> secondaryLabel_{this, "secondaryLabel"};
};
