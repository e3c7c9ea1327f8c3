#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/gg_button.h"
#include "economy/rewards/benefit_processor.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "platform/ui/widgets.h"

/// Tells how a purchase went, and flies what was bought to the counters when the player goes on.
class PurchasePopUp : public PopUp {
public:
    enum class Status { Success, Fail };

    struct Params {
        Status status;
        PaymentConfirmationInfo info;
    };

    /// Calls back with `signalContinueClick`, or when it could not be opened.
    static void createPopUp(GameScene& parent, Params params, CallbackVoid onContinue);

    bool needsTopPanel() const override { return true; }

    /// Any prizes have landed. It never sends `signalOnClose`.
    SignalVoid signalContinueClick;

private:
    void init(const Params& params);
    bool tryToClose() override;
    Task<void> flyPrizesAndHide();

    Child<GGButton> continueButton_{this, "continueButton"};
    Child<PrizeViewersHolder> prizeHolder_{this};
    Child<StateLayout> statusLayout_{this};
    bool animationStarted_ = false;
};
