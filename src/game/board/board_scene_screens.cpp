/*
 * Connects the IBoardScreens interface to the real scene, popup routes, themes and sprite lookup,
 * so code that holds only the interface can open them. Every method forwards to one call and the
 * class keeps no state, so calls may come in any order.
 */
#include "game/board/board_scene_screens.h"

#include "board/ui/all_merge_items_rendering.h"
#include "board/ui/merge_scene_theme.h"
#include "board_scene/info/merge_info_pop_up_route.h"
#include "board_scene/merge_level_scene.h"
#include "events/train/ui/train_tasks_route.h"
#include "game/board/main_table_consumables_actions.h"
#include "popups/ui/energy_route.h"
#include "popups/ui/interstitial_viewer.h"

void BoardSceneScreens::openMergeLevelScene(Ref<IMergeTableController> board,
                                            Ref<ITaskController> tasks) {
    // Both references are moved into the scene's arguments and must not be used here afterwards.
    MergeLevelScene::openScene({std::move(board), std::move(tasks)});
}

const MergeSceneTheme& BoardSceneScreens::mainSceneTheme() const {
    return MergeSceneThemes::mainTheme();
}

const MergeSceneTheme& BoardSceneScreens::travelWorldZovorozevTheme() const {
    return MergeSceneThemes::travelWorldZovorozevTheme();
}

Ref<IMergeConsumablesActionsFactory> BoardSceneScreens::consumablesActionsFactory() const {
    // Makes a new factory on each call; the factory has no fields, so one is as good as another.
    return makeRef<MainTableConsumablesActionsCreator>();
}

Ref<Sprite> BoardSceneScreens::getSpriteForItem(const MergeItem& item) const {
    return AllMergeItemsRendering::getSpriteForItem(item);
}

void BoardSceneScreens::showNotEnoughEnergy(const CurrentEvent& currentEvent) {
    EnergyRoute::startNotEnoughEnergyRoute(currentEvent);
}

void BoardSceneScreens::showInterstitial(VideoAdReferrer placement,
                                         const CurrentEvent& currentEvent) {
    InterstitialViewer::showInterstitial(placement, currentEvent);
}

void BoardSceneScreens::openTrainDeliveries() {
    // The route takes a callback; the empty one means nothing happens here when it is called.
    TrainTasksRoute::startRoute([] {});
}

void BoardSceneScreens::openItemInfo(const MergeItem& item) {
    MergeInfoPopUpRoute::startRoute(item);
}
