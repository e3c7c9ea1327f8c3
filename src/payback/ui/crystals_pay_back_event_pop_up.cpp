/*
 * Shows the running or finished payback in a pop-up and keeps a countdown sticker that leads to
 * it. The pop-up reads its numbers from the manager in init and switches to the collect state when
 * the event is over. It doesn't pay by itself: a press or a close invokes
 * onCollectRewardButtonClick, whose listener collects, and then the flight of the crystals plays.
 * The sticker opens the pop-up through the route with a forced request.
 */
#include "payback/ui/crystals_pay_back_event_pop_up.h"

#include "app/icons/global_icon_storage.h"
#include "app/prizes/prize_flights.h"
#include "core/text/plural.h"
#include "core/text/translation.h"
#include "economy/rewards/transaction_items.h"
#include "payback/crystals_pay_back_event_manager.h"
#include "payback/ui/crystals_pay_back_event_routes.h"

#include <fmt/core.h>

REGISTER_COMPONENT(CrystalsPayBackEventPopUp);
REGISTER_COMPONENT(CrystalsPayBackEventSticker);

namespace {

CrystalsPayBackEventManager& payback() {
    return CrystalsPayBackEventManager::Instance();
}

} // namespace

// The pop-up

void CrystalsPayBackEventPopUp::createPopUp(Callback<void(CrystalsPayBackEventPopUp&)> callback,
                                            CallbackVoid onDropped) {
    openInActiveScene<CrystalsPayBackEventPopUp>(
        SCENE_NAME,
        [callback](CrystalsPayBackEventPopUp& popUp) {
            // The fields and the state are filled before the callback gets the pop-up, so its
            // listeners are added to a finished pop-up.
            popUp.init();
            callback(popUp);
        },
        std::move(onDropped));
}

void CrystalsPayBackEventPopUp::init() {
    setTitle(Translation::_("Crystal Payback"));
    CrystalsPayBackEventManager& manager = payback();
    // If the event ended before the pop-up opened, the finish signal has already passed, so the
    // collect state is set here.
    if (!manager.isEventActive()) {
        changeStateOnCollectReward();
    }
    crystalsCount_->setText(fmt::format("{}", CrystalsPayBackEventManager::payBack()));
    // A share below the least that is paid out would be lost at the end: the player sees what is
    // still to spend instead.
    const int toSpend = CrystalsPayBackEventManager::crystalsToSpendForPayback();
    // With 3 crystals still to spend in a running event the hint replaces the amount; once the
    // event is over both are hidden.
    amount_->setActive(toSpend == 0);
    toSpend_->setActive(toSpend > 0 && manager.isEventActive());
    if (toSpend_->isActive()) {
        toSpendLabel_->setText(Translation::plural("Spend {count} more crystal to earn a payback",
                                                   "Spend {count} more crystals to earn a payback",
                                                   toSpend));
    }
    timer_->startTimer(manager.getEventEndTime());
    collectRewardButton_->signalOnClick().AddListener(this, [this] { onCollectButtonClick(); });
    timer_->signalOnTimeUp.AddListener(this, [this] { signalOnTimeUp.Invoke(); });
    manager.signalOnEventFinished.subscribe(
        context_, weakly(this, [this] { changeStateOnCollectReward(); }), true);
}

void CrystalsPayBackEventPopUp::changeStateOnCollectReward() {
    // A payback of 9 leaves both the state and isCollectState_ as they were, so closing stays a
    // plain close; 10 is the least that switches.
    if (CrystalsPayBackEventManager::payBack() > 9) {
        popUpState_->setState(PayBackPopUpState::CollectReward);
        isCollectState_ = true;
    }
}

bool CrystalsPayBackEventPopUp::tryToClose() {
    if (!isCollectState_) {
        return true;
    }
    // Closing collects too; the pop-up hides itself once the crystals have landed.
    onCollectButtonClick();
    return false;
}

Task<void> CrystalsPayBackEventPopUp::onCollectButtonClick() {
    // The local reference keeps the pop-up alive over the co_await below, when the caller may
    // already have let go of it.
    const Ref<CrystalsPayBackEventPopUp> self(this);
    if (isCollected_) {
        co_return;
    }
    isCollected_ = true;
    // Read before the signal, because its listener collects the reward and the manager may then
    // report another amount.
    const int amount = CrystalsPayBackEventManager::payBack();
    onCollectRewardButtonClick.Invoke();
    co_await PrizeDestinations::startAnimation(makeRef<CrystalsTransactionItem>(amount),
                                               {.originPosition = crystalsCount_->worldPosition()});
    // The pop-up may have gone during the flight, and then there is nothing to hide.
    if (!isGone()) {
        hide();
    }
}

// The sticker

Ref<CrystalsPayBackEventSticker> CrystalsPayBackEventSticker::create(SceneObject& place) {
    const TemplateStorage& stickers = GlobalIconStorage::Instance().eventButtons;
    return stickers.getExtensionTemplateObject("CrystalsPayBackEventSticker")
        .create<CrystalsPayBackEventSticker>(place);
}

void CrystalsPayBackEventSticker::onFirstFrame() {
    CrystalsPayBackEventManager& manager = payback();
    start(manager.getEventEndTime(), [] {
        if (GameScene* scene = GameScene::activeScene()) {
            CrystalsPayBackEventPopUpRoute::startRoute(*scene, [] {}, true);
        }
    });
    manager.signalOnEventFinished.subscribe(subscriptions(), weakly(this, [this] { hide(); }),
                                            true);
}

void CrystalsPayBackEventSticker::onTimeUp() {
    hide();
    // The pop-up opens by itself only if something waits to be collected; otherwise the sticker
    // just disappears.
    if (GameScene* scene = GameScene::activeScene();
        scene && CrystalsPayBackEventManager::needToCollectReward()) {
        CrystalsPayBackEventPopUpRoute::startRoute(*scene, [] {}, true);
    }
}
