/*
 * Runs the booster pop-ups as routes. offerBooster turns one showing of the buy pop-up into an
 * awaitable answer, a product or nothing, and startBuyBooster repeats it around the actual
 * purchase until the player buys or declines.
 */
#include "popups/store/ui/booster_routes.h"

#include "popups/store/ui/booster_pop_ups.h"
#include "popups/store/ui/buy_inner_product_route.h"

namespace {

using Pick = std::optional<InnerProduct>;

Task<Pick> offerBooster(Booster booster) {
    return whenCalled<Pick>([booster](const Completion<Pick>& answer) {
        const CallbackVoid decline = [answer] { answer(Pick()); };
        const auto onOpened = [=](BuyBoosterPopUp& popUp) {
            popUp.init(booster);
            popUp.signalOnClose.AddListener(&popUp, decline);
            popUp.signalBoosterClick.AddListener(&popUp,
                                                 [answer, &popUp](const InnerProduct& product) {
                                                     popUp.hide();
                                                     answer(product);
                                                 });
        };
        // decline is passed here as well as to the close signal, so a pop-up that never opens
        // still answers and the awaiting task is not left hanging.
        PopUp::openPopUp<BuyBoosterPopUp>(*GameScene::activeScene(), "BuyBoosterPopUp", onOpened,
                                          decline);
    });
}

} // namespace

void OpenBoosterInfoRoute::startRoute(GameScene& scene, Booster booster, CallbackVoid callback) {
    const auto onOpened = [=](BoosterInfoPopUp& popUp) {
        popUp.init(booster);
        popUp.signalOnClose.AddListener(&popUp, callback);
    };
    PopUp::openPopUp<BoosterInfoPopUp>(scene, "BoosterInfoPopUp", onOpened, callback);
}

Task<bool> BuyBoosterRoute::startBuyBooster(Booster booster, PurchaseReferer referer,
                                            CurrentEvent currentEvent) {
    const BuyInnerProductRoute::Params params{referer.referer, referer.refererId, true};
    // An empty answer ends the loop with false. A picked product whose purchase fails brings the
    // pop-up up again: pick, failed purchase, pick, success gives two showings and true.
    while (const Pick product = co_await offerBooster(booster)) {
        if (co_await BuyInnerProductRoute::startBuyInnerProductRoute(*product, params,
                                                                     currentEvent)) {
            co_return true;
        }
    }
    co_return false;
}
