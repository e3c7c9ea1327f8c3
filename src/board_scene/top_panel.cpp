/*
 * Drives the panel of resource counters and what tapping them opens. While a pop-up needs the
 * panel, animation mode lifts it above the scene's top depth, keeps it visible and makes its
 * buttons ignore clicks. setDepth and setPanelVisibility store the values that come back when the
 * mode ends. blockAutoUpdate holds several counters at once behind a single lock.
 */
#include "board_scene/top_panel.h"

#include <algorithm>

#include "app/scenes/game_scene.h"
#include "app/scenes/pop_up.h"
#include "core/tween/tween_manager.h"
#include "economy/energy/ui/energy_offers.h"
#include "economy/experience/ui/experience_routes.h"
#include "framework/patterns/provided.h"
#include "popups/store/ui/game_store_button.h"
#include "popups/store/ui/game_store_route.h"
#include "popups/ui/energy_route.h"
#include "world/task_manager.h"

REGISTER_COMPONENT(TopPanel);

namespace {

constexpr int RAISED_ABOVE_TOP = 100;
constexpr float FADE_SECONDS = 0.2f;

/// While a scratch is open the lottery takes the energy pop-up's place.
Task<void> openLotteryOrEnergy() {
    const bool shown = co_await Provided<IEnergyOffers>::get().openLottery();
    // The scene is fetched only after the wait, as it may have changed or gone by then.
    if (GameScene* scene = GameScene::activeScene(); scene && !shown) {
        EnergyRoute::startShowEnergyPopUpRoute(scene->getEventInfo());
    }
}

} // namespace

TopPanel::TopPanel() : shopButton_(this) {}

void TopPanel::configure(const Attributes& attributes) {
    attributes.read("refererCategory", refererCategory_);
}

void TopPanel::onCreated() {
    connect(*coins_, &TopPanel::onTaskButtonClick);
    connect(*tickets_, &TopPanel::onTaskButtonClick);
    connect(*energy_, &TopPanel::onEnergyClick);
    connect(*experience_, &TopPanel::onExperienceClick);
    connect(*crystals_, &TopPanel::openShopPopUp);
    if (shopButton_) {
        shopButton_->signalOnClick.AddListener(this, [this] {
            if (!isAnimationMode()) {
                openShopPopUp();
            }
        });
    }
}

void TopPanel::connect(AutoUpdatePrizeDestination& counter, void (TopPanel::*action)()) {
    // A counter without a button gets no listener. On the others a click is also dropped while the
    // counter is requested as a prize destination.
    if (GGButton* button = counter.ggButton()) {
        button->signalOnClick().AddListener(this, [this, &counter, action] {
            if (!isAnimationMode() && !counter.isRequested()) {
                (this->*action)();
            }
        });
    }
}

SubjectLocker::Lock TopPanel::blockAutoUpdate(const SubjectContextRef& context) {
    std::vector<SubjectLocker::Lock> counterLocks;
    for (auto* counter : {coins_.get(), energy_.get(), crystals_.get(), experience_.get()}) {
        counterLocks.push_back(counter->enableAnimationMode(context));
    }
    const SubjectLocker::Lock lock = locker_.block(context);
    // Planned after the block, so that it runs once locker_ is free again; with no block in place
    // it could release the counters too early. The lambda holds its own copy of the locks, as the
    // vector ends with this call.
    locker_.planAction(
        [counterLocks] { std::ranges::for_each(counterLocks, &SubjectLocker::Lock::Dispose); });
    return lock;
}

void TopPanel::setDepth(int depth) {
    savedDepth_ = depth;
    refreshDepth();
}

void TopPanel::setPanelVisibility(bool isVisible) {
    savedVisibility_ = isVisible;
    setVisibility(isVisible);
}

// The layout gives the two counters the same place.
void TopPanel::setPreferredSoftCurrency(CurrencyType currency) {
    const bool prefersTickets = currency == CurrencyType::Tickets;
    tickets_->sceneObject().setActive(prefersTickets);
    coins_->sceneObject().setActive(!prefersTickets);
}

void TopPanel::onPopUpOpened(PopUp& popUp) {
    if (popUp.needsTopPanel()) {
        enableAnimationMode();
        popUp.signalOnHide.AddListener(this, [this] { disableAnimationMode(); });
    }
}

void TopPanel::enableAnimationMode() {
    ++animationRequests_;
    refreshDepth();
    refreshVisibility();
}

void TopPanel::disableAnimationMode() {
    // With two pop-ups open the count is 2, and the first to hide leaves 1. The floor at 0 keeps a
    // surplus release from cancelling out the next request.
    animationRequests_ = std::max(animationRequests_ - 1, 0);
    refreshDepth();
    refreshVisibility();
}

void TopPanel::refreshDepth() {
    // TopDepth is read at each refresh, so a further request lifts the panel above whatever is on
    // top by then: a top depth of 250 gives 350.
    destinationsPanel_->setDepth(isAnimationMode() ? GameScene::TopDepth() + RAISED_ABOVE_TOP
                                                   : savedDepth_);
}

void TopPanel::refreshVisibility() {
    setVisibility(isAnimationMode() || savedVisibility_);
}

void TopPanel::setVisibility(bool isVisible) {
    // Replaces a fade in progress, so quick switches end at the latest value.
    UTweenManager::of(*this).replaceActions(
        this, UTweenAction::FadeToWidget(FADE_SECONDS, isVisible ? 1 : 0));
}

void TopPanel::openShopPopUp() {
    GameScene& scene = *GameScene::activeScene();
    scene.gameStoreRoute().startGameStoreRoute(
        {.referer = refererCategory_, .mergeSceneType = scene.mergeSceneType()},
        scene.getEventInfo());
}

void TopPanel::onTaskButtonClick() {
    TaskManager::Instance().openTaskPopUp(nullptr);
}

void TopPanel::onEnergyClick() {
    // Not awaited: the click handler returns while the lottery check goes on.
    openLotteryOrEnergy();
}

void TopPanel::onExperienceClick() {
    ExperiencePopUpRoute::startRoute(*GameScene::activeScene());
}
