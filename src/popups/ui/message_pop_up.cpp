/*
 * Opens a message layout by name, fills in the texts that were given and ties each way of closing
 * to its callback. All the actions pass through closeOn(), which lets only the first one count.
 */
#include "popups/ui/message_pop_up.h"

REGISTER_COMPONENT(MessagePopUp);

void MessagePopUp::createPopUp(GameScene& parent, std::string design, Params params,
                               Opened callback) {
    // The parameters are copied, not moved, because the fallback argument below still reads them.
    // The caller's callback runs after init(), so it sees the finished texts.
    const auto onOpened = [params, callback](MessagePopUp& popUp) {
        popUp.init(params);
        callback(popUp);
    };
    openPopUp<MessagePopUp>(parent, std::move(design), onOpened,
                            params.onDropped ? params.onDropped : params.onClose);
}

void MessagePopUp::init(const Params& params) {
    if (params.title) {
        setTitle(*params.title);
    }
    // Designs differ in their children, so a text for a label that this layout lacks is silently
    // ignored.
    if (params.message && label_) {
        label_->setText(*params.message);
    }
    if (params.secondaryMessage && secondaryLabel_) {
        secondaryLabel_->setText(*params.secondaryMessage);
    }
    if (params.buttonTitle && continueButton_) {
        continueButton_->setButtonText(*params.buttonTitle);
    }

    closeOn(signalOnClose, params.onClose);
    if (continueButton_) {
        closeOn(continueButton_->signalOnClick(), params.onButtonClick);
    }
    if (yesButton_) {
        closeOn(yesButton_->signalOnClick(), params.onYes);
    }
    if (noButton_) {
        closeOn(noButton_->signalOnClick(), params.onNo);
    }
}

void MessagePopUp::closeOn(SignalVoid& action, CallbackVoid callback) {
    action.AddListener(this, [this, callback] {
        // Once one action has started the hide, a later tap or close signal finds hideStarted()
        // true and runs nothing.
        if (!hideStarted()) {
            hide();
            callback();
        }
    });
}
