/*
 * Opens the level pop-up on request and the level-up pop-up for as long as a level-up is due. A
 * scene's subscription leads to `showRoute`, which plans a route on the active scene; closing the
 * pop-up leads back to `showRoute`, and the loop ends once the manager reports nothing due.
 */
#include "economy/experience/ui/experience_routes.h"

#include "economy/experience/experience_manager.h"
#include "economy/experience/ui/experience_pop_ups.h"
#include "framework/util/later.h"

namespace {

/// A pop-up that could not be opened counts as closed, a frame later.
template <class T>
void showUntilClosed(GameScene& scene, std::string name, CallbackVoid callback) {
    // The callback is copied into both outcomes. The failure path defers it because it may be
    // `showRoute` again, and a direct call could nest ever deeper while opening keeps failing.
    PopUp::openPopUp<T>(
        scene, std::move(name),
        [callback](T& popUp) { popUp.signalOnClose.AddListener(&popUp, callback); },
        [callback] { Later::run(callback); });
}

bool isLevelUp() {
    return ExperienceManager::Instance().isLevelUp().value();
}

} // namespace

void ExperiencePopUpRoute::startRoute(GameScene& scene, CallbackVoid callback) {
    showUntilClosed<ExperiencePopUp>(scene, "ExperiencePopUp", std::move(callback));
}

void ExperienceUpgradePopUpRoute::registerOnScene(GameScene& gameScene,
                                                  CallbackVoid onLevelUpgraded) {
    ExperienceManager::Instance().isLevelUp().subscribe(gameScene.context(),
                                                        [onLevelUpgraded](bool isDue) {
                                                            // The subject also reports when a level-up stops
                                                            // being due, which needs no pop-up.
                                                            if (isDue) {
                                                                showRoute(onLevelUpgraded);
                                                            }
                                                        });
}

void ExperienceUpgradePopUpRoute::showRoute(CallbackVoid onLevelUpgraded) {
    // Holds as well when nothing was due from the start, so the callback does not prove that a
    // level was gained.
    if (!isLevelUp()) {
        return onLevelUpgraded();
    }
    const Weak<GameScene> scene = GameScene::activeScene();
    // Without an active scene nothing is planned and the callback is not called.
    if (!scene) {
        return;
    }
    scene->planInGameRoute([scene, onLevelUpgraded] {
        // The experience may have been taken back while the route waited.
        if (isLevelUp()) {
            // With two level-ups due, closing the first pop-up plans the second, and closing that
            // one finds nothing due and calls back.
            startRoute(*scene, [onLevelUpgraded] { showRoute(onLevelUpgraded); });
        }
    });
}

void ExperienceUpgradePopUpRoute::startRoute(GameScene& scene, CallbackVoid callback) {
    showUntilClosed<ExperienceUpgradePopUp>(scene, "ExperienceUpgradePopUp", std::move(callback));
}
