/*
 * Loops between showing the pop-up and carrying out the choice made there until a choice settles
 * the visit, then offers a sale. Signals of the pop-up become one awaited answer, and the balance
 * is changed here and not in the pop-up. The scene is held weakly and tested again before later
 * use, because it can close during a wait. A process-wide weak reference to the current run turns
 * away a second request.
 */
#include "popups/ui/energy_route.h"

#include "analytics/analytics_manager.h"
#include "analytics/new_analytics_manager.h"
#include "core/util/process_wide.h"
#include "economy/ads/video_ads.h"
#include "economy/energy/energy_manager.h"
#include "economy/energy/ui/energy_offers.h"
#include "framework/patterns/provided.h"
#include "popups/store/ui/ensure_enough_routes.h"
#include "popups/ui/energy_pop_up.h"
#include "popups/ui/pop_up_lessons.h"

#include <fmt/core.h>

namespace {

// Close also covers a pop-up that was dropped instead of opened.
enum class Choice { Close, Refill, FreeRefill, Video, Lottery };

/// One visit to the energy pop-up, which opens again after each attempt that came to nothing.
class EnergyRouteRun : public Object {
public:
    EnergyRouteRun(GameScene& scene, CurrentEvent currentEvent)
        : scene_(&scene), currentEvent_(std::move(currentEvent)) {}

    /// A run whose scene has closed will never end, and does not count.
    bool isRunning() const { return scene_ && !hasEnded_; }

    Task<void> run(CallbackSuccess callback) {
        // A refill that could not be paid or a video that was not watched gives false, and the
        // pop-up opens again; the other choices give true and end the loop.
        while (scene_ && !co_await carryOut(co_await askPlayer())) {
        }
        // Set before the sale is offered, so that a new visit can start while the offer is still
        // up.
        hasEnded_ = true;
        if (scene_) {
            co_await Provided<IEnergyOffers>::get().offerSale();
        }
        callback(false);
    }

private:
    Task<Choice> askPlayer() {
        const bool isTutorial = Provided<IPopUpLessons>::get().tryToBeginFreeEnergy();
        return whenCalled<Choice>([&](const Completion<Choice>& answer) {
            // Holds the answer by copy, because the listeners outlive this call and fire whenever
            // the player taps.
            const auto listen = [answer](EnergyPopUp& popUp) {
                const auto on = [&](SignalVoid& signal, Choice choice) {
                    signal.AddListener(&popUp, [answer, choice] { answer(choice); });
                };
                on(popUp.signalOnClose, Choice::Close);
                on(popUp.signalRefillEnergyClick, Choice::Refill);
                on(popUp.signalRefillForFreeEnergyClick, Choice::FreeRefill);
                on(popUp.signalRefillRewardedVideo, Choice::Video);
                // The lottery's panel: the lottery takes the pop-up's place.
                popUp.signalOnLotteryClick.AddListener(&popUp, [answer, shown = Weak(&popUp)] {
                    if (shown) {
                        shown->hide();
                    }
                    answer(Choice::Lottery);
                });
            };
            showEnergyPopUp(isTutorial, listen, [answer] {
                // Without an answer here the loop would wait for good on a pop-up that never
                // opens; the lesson that may have begun above is given up too.
                Provided<IPopUpLessons>::get().abandonFreeEnergyLesson();
                answer(Choice::Close);
            });
        });
    }

    /// Tells whether that settles it.
    Task<bool> carryOut(Choice choice) {
        switch (choice) {
        case Choice::Refill:
            return refillForCrystals();
        case Choice::Video:
            return showRewardedVideo();
        case Choice::FreeRefill:
            // The first argument is the price, so the lesson's refill costs nothing.
            EnergyManager::Instance().refillEnergy(0, currentEvent_);
            break;
        case Choice::Lottery:
            return openLottery();
        case Choice::Close:
            break;
        }
        return completedTask(true);
    }

    /// Either way the visit ends there.
    static Task<bool> openLottery() {
        co_await Provided<IEnergyOffers>::get().openLottery();
        co_return true;
    }

    Task<bool> refillForCrystals() {
        const bool canPay = co_await whenCalled<bool>([this](const auto& answer) {
            EnsureEnoughCrystalsRoute::ensureEnough(
                EnergyManager::Instance().getCorrectRefillPrice(), {RefererCategory::EnergyPopUp},
                currentEvent_, answer);
        });
        if (canPay) {
            EnergyManager& energy = EnergyManager::Instance();
            energy.refillEnergy(energy.getCorrectRefillPrice(), currentEvent_);
        }
        co_return canPay;
    }

    Task<bool> showRewardedVideo() {
        // Read once, so that the ad's referrer, the credit and the flight agree: 20 gives
        // energy-refill-20, adds 20 and flies 20.
        const int amount = EnergyManager::Instance().getEnergyForVideo();
        const auto referrer = GameRewardedVideo::createReferer(
            VideoAdReferrer::Energy, fmt::format("energy-refill-{}", amount),
            TransactionBenefit::energyBenefit(amount), currentEvent_);
        const bool watched = co_await whenCalled<bool>([&](const auto& answer) {
            GameRewardedVideo::Viewer().showVideoAndLoadNextRoute(referrer, answer);
        });
        if (!watched) {
            co_return false;
        }

        // The counter waits for the flight, although the energy is the player's from now.
        ManualSubjectContext untilLanded;
        // untilLanded is a local of this coroutine, so it lives through the wait for the flight
        // below and goes when the function returns.
        if (scene_) {
            GameSceneExtensions::blockAutoUpdate(*scene_, untilLanded);
        }
        // Credited before the flight, so a scene that closes meanwhile does not cost the player
        // the energy.
        EnergyManager::Instance().addEnergy(amount, RefererCategory::EnergyPopUp,
                                            GameEconomyAnalyticsType::Standalone, currentEvent_,
                                            "energy.rewarded_video");
        EnergyManager::Instance().planNextEnergyForVideo();
        if (scene_) {
            // done goes to both the flight and the drop, so the wait ends whether or not the
            // pop-up opens.
            co_await whenCalled([&](CallbackVoid done) {
                showEnergyPopUp(
                    false, [=](EnergyPopUp& popUp) { popUp.launchFlyAnimationVideo(amount, done); },
                    done);
            });
        }
        co_return true;
    }

    // Needs a live scene_, which it uses without a test: run checks it before askPlayer, and
    // showRewardedVideo before its own call.
    void showEnergyPopUp(bool isTutorial, Callback<void(EnergyPopUp&)> onOpened,
                         CallbackVoid onDropped) {
        EnergyPopUp::createPopUp(*scene_, isTutorial, std::move(onOpened), std::move(onDropped));
        AnalyticsManager::Instance().logOpenEnergyPopUp();
    }

    Weak<GameScene> scene_;
    CurrentEvent currentEvent_;
    bool hasEnded_ = false;
};

} // namespace

void EnergyRoute::startShowEnergyPopUpRoute(const CurrentEvent& newCurrentEvent,
                                            CallbackSuccess callback) {
    // Weak, so it does not keep a finished run alive; an expired or ended run lets the next one
    // in.
    Weak<EnergyRouteRun>& activeRoute = processWide<Weak<EnergyRouteRun>>();
    if (!GameScene::activeScene() || (activeRoute && activeRoute->isRunning())) {
        return callback(false);
    }
    const auto route = makeRef<EnergyRouteRun>(*GameScene::activeScene(), newCurrentEvent);
    // Stored before run starts, so that a request made during its first steps is turned away.
    activeRoute = route;
    route->run(std::move(callback));
    NewAnalyticsManager::Instance().logShopOpened(GameShopType::Energy, std::nullopt);
}

void EnergyRoute::startNotEnoughEnergyRoute(const CurrentEvent& newCurrentEvent,
                                            CallbackSuccess callback) {
    startShowEnergyPopUpRoute(newCurrentEvent, std::move(callback));
}
