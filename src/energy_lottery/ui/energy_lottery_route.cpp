/*
 * Shows the lottery pop-up when conditions allow and reports through one callback whether it did.
 * startRoute makes a route object that, while the feature is active, brings the ticket set up to
 * date and then either opens the pop-up or ends at once. miniRoute adds a daily limit around this:
 * it reads a saved time before the route and writes it after the pop-up has closed.
 */
#include "energy_lottery/ui/energy_lottery_route.h"

#include "energy_lottery/energy_lottery_manager.h"
#include "energy_lottery/ui/energy_lottery_pop_up.h"
#include "framework/time/key_value_backend_time.h"

namespace {

EnergyLotteryManager& lottery() {
    return EnergyLotteryManager::Instance();
}

/// When the start route last showed the lottery by itself.
KeyValueReaderBackendTime& popUpAutoOpenedTime() {
    static KeyValueReaderBackendTime shown{"energy-lottery.popup-time"};
    return shown;
}

} // namespace

void EnergyLotteryRoute::miniRoute(GameScene&, MiniRouteParams&, CallbackVoid callback) {
    startRoute(canAutoOpenPopUp(), [callback](bool shown) {
        // Only a pop-up that was shown uses up the day; with no open scratch the time stays as it
        // was, and a later start route may try again.
        if (shown) {
            popUpAutoOpenedTime().setValue(BackendTime::Now());
        }
        callback();
    });
}

bool EnergyLotteryRoute::canAutoOpenPopUp() {
    // Compares calendar days, not 24 hours: shown at 23:50, it may open again at 00:10.
    return !BackendTime::isSameDeviceDay(popUpAutoOpenedTime().value(), BackendTime::Now());
}

void EnergyLotteryRoute::startRoute(bool canOpenPopUp, Callback<void(bool)> callback) {
    makeRef<EnergyLotteryRoute>(canOpenPopUp, std::move(callback))->performFirstAction();
}

void EnergyLotteryRoute::performFirstAction() {
    if (EnergyLotteryManager::isFeatureActive()) {
        // A new day's set first, so that the pop-up never opens on yesterday's.
        lottery().tryRefreshLottery();
        if (lottery().lotteryAvailable().value() && canOpenPopUp_) {
            return openPopUp();
        }
    }
    end(false);
}

void EnergyLotteryRoute::openPopUp() {
    lottery().onPopUpOpen();
    EnergyLotteryPopUp::createPopUp({this,
                                     [this](EnergyLotteryPopUp& popUp) {
                                         popUp.signalOnHide.AddListener(
                                             &popUp, {this, [this] {
                                                          lottery().onPopUpClose();
                                                          end(true);
                                                      }});
                                     }},
                                    {this, [this] { end(false); }});
}

void EnergyLotteryRoute::end(bool shown) {
    // The member is emptied before the call, so a second end, even one made from inside the
    // callback, does nothing.
    if (Callback<void(bool)> callback = std::exchange(callback_, {})) {
        callback(shown);
    }
}
