/*
 * Declares the weekend sale's two pieces of interface: the announcement, opened by its scene name
 * and handed to a callback once filled, and the sticker, created from a template and hidden when
 * its timer runs out. The pop-up leaves what follows the go button to whoever listens.
 */
#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/gg_button.h"
#include "economy/rewards/transaction_benefit.h"
#include "platform/scene/state_layout.h"
#include "weekend_sale/weekend_sale_event_manager.h"

class PrizeViewersHolder;

/// Announces a weekend sale in its style.
class WeekendSaleStartPopUp : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "WeekendSaleStartPopUp";

    static void createPopUp(WeekendSaleStyle saleStyle,
                            Callback<void(WeekendSaleStartPopUp&)> callback,
                            CallbackVoid onDropped);
    void init(WeekendSaleStyle saleStyle);

    // Raised only while the pop-up has not begun to hide; the pop-up does not close itself on it.
    SignalVoid signalOnGoButtonClick;

private:
    void onGoButtonClick();

    Child<CandyButton> goButton_{this, "goButton"};
    Child<StateLayout> saleStyleLayout_{this};
};

/// The map's sticker of a running sale, counting down to its end.
class WeekendSaleEventButton : public Component {
public:
    static Ref<WeekendSaleEventButton> create(SceneObject& parentWidget);
    void refresh();
    static WeekendSaleEventManager& weekendSaleManager() {
        return WeekendSaleEventManager::Instance();
    }

private:
    void onFirstFrame() override;

    Child<BackwardTimer> timer_{this};
    Child<GGButton> button_{this};
};
