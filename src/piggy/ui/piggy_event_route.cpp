#include "piggy/ui/piggy_event_route.h"

#include "app/loading/load_game.h"
#include "app/routes/route.h"
#include "app/scenes/game_scene.h"
#include "app/scenes/map_scene.h"
#include "core/text/translation.h"
#include "framework/time/key_value_backend_time.h"
#include "piggy/piggy_event_manager.h"
#include "piggy/ui/piggy_bank_special_offer_pop_up.h"
#include "piggy/ui/piggy_event_pop_up.h"
#include "piggy/ui/piggy_event_sticker.h"
#include "popups/store/ui/payment_route.h"
#include "popups/ui/message_designs.h"

namespace {

PiggyEventManager& bank() {
    return PiggyEventManager::Instance();
}

/// When this route last opened the bank by itself.
KeyValueReaderBackendTime& lastTimePopUpWasShown() {
    static KeyValueReaderBackendTime shown{PiggyEventRoute::STORAGE_PIGGY_POPUP_SHOWN_TIME};
    return shown;
}

/// Both pop-ups buy the same product; a bank bought while its pop-up waited for the store is
/// paid by the next map visit. A purchase whose answer was lost reports no success, but the unit
/// that it bought may have arrived with a later record: then it is paid as a purchase that went
/// through, or the bank would stay open, unbought, with its crystals paid.
void pay(CallbackVoid callback, bool isSpecialOfferPopUp, CallbackVoid methodBeforeSuccess,
         bool bought) {
    using namespace PiggyEventRoute;
    if (bought || bank().hasValidPendingReward()) {
        if (methodBeforeSuccess) {
            methodBeforeSuccess();
        }
        openPiggyEventImmediately([callback] { openSpecialOfferPopUp(callback); });
    } else if (!isSpecialOfferPopUp && !LoadGame::isReloading()) {
        // A reload drops the map, and the next one shows the bank again.
        openPopUp(callback);
    }
}

} // namespace

void PiggyEventRoute::miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback) {
    MapScene* map = MapScene::active();
    if (!map || &scene != map || !PiggyEventManager::hasInstance()) {
        return callback();
    }
    PiggyEventManager& manager = bank();
    if (manager.hasValidPendingReward()) {
        return PiggyEventFinishRoute::startRoute(std::move(callback));
    }
    if (manager.isPiggyEventActive()) {
        PiggyEventSticker::createOrRefresh(*map);
        manager.schedulePiggyBankLastSessionNotification();
        if (isTimeToShowPopUp() && args.canShowPopup()) {
            ++args.shownPopupsCount;
            return startRoute(std::move(callback));
        }
        return callback();
    }
    if (manager.canStartPiggyEvent()) {
        manager.startPiggyEvent();
        PiggyEventSticker::createOrRefresh(*map);
        ++args.shownPopupsCount;
        return startRoute(std::move(callback));
    }
    callback();
}

bool PiggyEventRoute::isTimeToShowPopUp() {
    const PiggyEventManager& manager = bank();
    if (manager.hasFreePrizesToClaim()) {
        return true;
    }
    if (!manager.hasEnoughPiggyCoins()) {
        return false;
    }
    return BackendTime::Now().timeSince(lastTimePopUpWasShown().value()) >
           MIN_FULL_BANK_POPUP_INTERVAL;
}

void PiggyEventRoute::startRoute(CallbackVoid callback) {
    if (bank().hasValidPendingReward()) {
        PiggyEventFinishRoute::startRoute(std::move(callback));
    } else {
        openPopUp(std::move(callback));
    }
}

void PiggyEventRoute::openPiggyEventImmediately(CallbackVoid callback) {
    if (bank().hasValidPendingReward()) {
        startRoute(std::move(callback));
    } else {
        callback();
    }
}

void PiggyEventRoute::openPopUp(CallbackVoid callback) {
    lastTimePopUpWasShown().setValue(BackendTime::Now());
    PiggyEventPopUp::createPopUp(
        bank().paymentProductId(),
        [callback](PiggyEventPopUp& popUp) {
            popUp.signalPurchasePiggyBankClick.AddListener(&popUp, [callback] {
                buyPiggyBank(callback, false, [] { bank().setPiggyBankAsBought(); });
            });
            popUp.signalOnClose.AddListener(&popUp, callback);
        },
        callback);
}

void PiggyEventRoute::buyPiggyBank(CallbackVoid callback, bool isSpecialOfferPopUp,
                                   CallbackVoid methodBeforeSuccess) {
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        return callback();
    }
    PaymentRoute::Params params(bank().paymentProductId(), {.referer = RefererCategory::PiggyBank},
                                bank().eventInfo());
    params.showSuccessConfirmation = false;
    scene->paymentRoute().startPaymentRoute(
        std::move(params), [callback, isSpecialOfferPopUp, methodBeforeSuccess](bool bought) {
            pay(callback, isSpecialOfferPopUp, methodBeforeSuccess, bought);
        });
}

void PiggyEventRoute::openSpecialOfferPopUp(CallbackVoid callback) {
    // A reload that dropped the payout's pop-up has dropped the player's record too; the map after
    // it pays the bank out.
    if (LoadGame::isReloading() || bank().isSpecialOfferBought()) {
        return callback();
    }
    PiggyBankSpecialOfferPopUp::createPopUp(
        bank().paymentProductId(),
        [callback](PiggyBankSpecialOfferPopUp& popUp) {
            const Weak<PiggyBankSpecialOfferPopUp> offer(&popUp);
            popUp.signalOnClose.AddListener(&popUp, [callback] { openOnSurePopUp(callback); });
            popUp.signalBuySpecialOfferPiggyBankClick.AddListener(&popUp, [callback, offer] {
                buyPiggyBank(callback, true, [offer] {
                    bank().setSpecialOfferAsBought();
                    if (offer) {
                        offer->hide();
                    }
                });
            });
        },
        callback);
}

void PiggyEventRoute::openOnSurePopUp(CallbackVoid callback) {
    SureOfferPopUp::create(
        [callback] {
            bank().setSpecialOfferAsBought();
            bank().setSpecialRewardAsCollected();
            callback();
        },
        [callback] { openSpecialOfferPopUp(callback); }, Translation::_("Gems Bank"),
        Translation::_("Are you sure? It is a unique offer that will disappear if you close this "
                       "window!"));
}

void PiggyEventFinishRoute::openPopUp(CallbackVoid callback) {
    PiggyEventManager& manager = bank();
    // A purchase that the store confirmed later has not ended its bank yet. Once the bank's own
    // crystals are paid, a unit can only be its special offer's, which pays the offer's crystals.
    const PlayerPiggyEvent& status = PiggyEventManager::eventStatus();
    if (!status.piggyBuyout.isTimeSet() || status.piggyBuyout < status.piggyStart) {
        manager.setPiggyBankAsBought();
    } else if (status.isBuyoutRewardCollected && !status.isSpecialOfferBought) {
        manager.setSpecialOfferAsBought();
    }
    PiggyEventPopUp::createPopUp(
        manager.paymentProductId(),
        [callback](PiggyEventPopUp& popUp) {
            popUp.signalOnClose.AddListener(&popUp, [callback] {
                bank().finishPiggyEvent();
                callback();
            });
        },
        callback);
}

void PiggyEventFinishRoute::startRoute(CallbackVoid callback) {
    openPopUp(std::move(callback));
}
