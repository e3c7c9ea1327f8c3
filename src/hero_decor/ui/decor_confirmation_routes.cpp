/*
 * Turns a paid decor variant into a granted one and then shows the result, either on the hero or
 * in the avatar's episode. A route is filled by prepare, after which onFinished grants the decor,
 * takes one unit off the variant's balance and hands over to the virtual tryToOpenEpisode. The
 * base class plays a cloud over the hero and swaps the look during it, while the Christmas route
 * opens a variation pop-up for each decorated task. That balance is the shared record of what is
 * still owed: paidVariant reads it to find an unfinished hand-out, and onFinished lowers it.
 * Routes are reference counted, so callbacks that outlive the starting function capture a
 * reference to the route.
 */
#include "hero_decor/ui/decor_confirmation_routes.h"

#include "app/scenes/hide_ui.h"
#include "app/scenes/loading_scene.h"
#include "app/scenes/map_scene.h"
#include "avatar/player_avatar_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/balances_manager.h"
#include "world/content/episode_info.h"
#include "world/content/ser_task.h"
#include "world/content/world_game_content.h"
#include "world/hero/hero_definition.h"
#include "world/lines/world_task_controller.h"
#include "world/progress/world_actions.h"
#include "world_view/hero/hero_decor_editor.h"
#include "world_view/hero/hero_world_viewer.h"
#include "world_view/map/episode_tab_switcher.h"
#include "world_view/map/task_pins_viewer.h"
#include "world_view/map/world_renderer.h"
#include "world_view/script/tasks_action_viewer.h"

namespace {

constexpr const char* HERO_ZONE = "hero";
constexpr const char* CLOUD = "Cloud";

void setUiShown(MapScene& map, bool isShown) {
    if (auto* ui = dynamic_cast<IHideUI*>(&map)) {
        ui->hideAllUI(isShown);
    }
    map.worldRenderer().pinsViewer().sceneObject().setActive(isShown);
}

} // namespace

// Has to run before onFinished, which dereferences savedOffer without a null check.
void HeroDecorConfirmationRouteBase::prepare(GameScene& onScene, const Sale& ofSale,
                                             Ref<DecorOffer> offer, DecorVariantData variantData,
                                             CallbackVoid onEnd) {
    scene = &onScene;
    sale = ofSale;
    // A raw pointer into the info that the sale field keeps alive, so it is taken from the stored
    // copy and must change together with it. It is null for a sale of another kind, and
    // tryToOpenEpisode then opens no episode.
    decorSale = dynamic_cast<IEpisodeDecorSale*>(sale.info.get());
    callback = std::move(onEnd);
    decorVariant = std::move(variantData);
    savedOffer = std::move(offer);
}

// The order of decorVariants decides when several are paid. With balances 0, 2 and 1 the second
// variant is returned; onFinished lowers its 2 to 1, so the next call returns it again, and the
// third waits until it reaches 0.
std::optional<DecorVariantData>
HeroDecorConfirmationRouteBase::paidVariant(const DecorOffer& offer) {
    if (!BalancesManager::hasInstance()) {
        return std::nullopt;
    }
    for (const DecorVariantData& variant : offer.decorVariants()) {
        if (BalancesManager::Instance().getBalance(variant.balanceId).value() > 0) {
            return variant;
        }
    }
    return std::nullopt;
}

// One decor per task, all with the variant's single decorId: tasks 7 and 9 with decorId 3 give two
// entries with serverId 3. A variant without tasks gives an empty list.
std::vector<DecorId> HeroDecorConfirmationRouteBase::getAllDecors() const {
    std::vector<DecorId> decors;
    for (const EpisodeTaskId& task : decorVariant.tasks) {
        decors.push_back(
            {.taskId = task.taskId, .worldId = task.episodeId, .serverId = decorVariant.decorId});
    }
    return decors;
}

void HeroDecorConfirmationRouteBase::onFinished() {
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, TransactionBenefit::taskDecorBenefit(getAllDecors()),
        savedOffer->refererCategory(), savedOffer->eventInfo(), savedOffer->productId());
    // The grant comes first: cut short between the two, it is offered again and not lost.
    BalancesManager& balances = BalancesManager::Instance();
    // A balance of 1 drops to 0, while one already at 0 is left alone and cannot go negative.
    if (balances.getBalance(decorVariant.balanceId).value() > 0) {
        balances.subtractFromBalance(decorVariant.balanceId, 1, PendingActionMode::SaveImmediately);
    }
    tryToOpenEpisode(callback);
}

void HeroDecorConfirmationRouteBase::tryToOpenEpisode(CallbackVoid finalCallback) {
    const Ref<MapScene> map(dynamic_cast<MapScene*>(scene.get()));
    if (!map) {
        finalCallback();
        return;
    }
    const Ref<EpisodeInfo>& shown = map->worldRenderer().episodeInfo();
    if (shown && shown->episodeId() == savedOffer->episodeId()) {
        if (auto* tabs = dynamic_cast<ITabScene*>(map.get())) {
            tabs->switchToTab(EpisodeMainSceneTabType::Wardrobe);
        }
        showLook(map, std::move(finalCallback));
        return;
    }
    // Without a decor sale, a line or the episode in that line there is nothing to open. The decor
    // is granted by now, so the route just calls back.
    const Ref<WorldTaskController> line = decorSale ? decorSale->taskController() : nullptr;
    const Ref<EpisodeInfo> episode = line ? line->getEpisodeById(savedOffer->episodeId()) : nullptr;
    if (!episode) {
        finalCallback();
        return;
    }
    // The starting function drops its own reference before the map has opened; this one keeps
    // decorVariant and savedOffer alive until showLook runs.
    const Ref<HeroDecorConfirmationRouteBase> self(this);
    MapScene::openScene({
        .taskController = line,
        .worldRenderingParams =
            WorldRenderingParams{.episodeInfo = episode, .startWithHiddenPins = true},
        .episodeTab = EpisodeMainSceneTabType::Wardrobe,
        .customRoute =
            [self, finalCallback](MapScene& opened) {
                self->showLook(Ref<MapScene>(&opened), finalCallback);
            },
        .onCustomRouteDropped = finalCallback,
        .startWithHiddenUI = true,
    });
}

// The map and the callback are taken by value because the coroutine outlives its caller, which
// does not await it. After the await it reads these parameters and none of the route's fields.
Task<void> HeroDecorConfirmationRouteBase::showLook(Ref<MapScene> map, CallbackVoid finalCallback) {
    setUiShown(*map, false);
    co_await applyDecorStatesAnimation(Ref<WorldRenderer>(&map->worldRenderer()));
    // The scene can be closed while the cloud plays. Its UI is then left untouched, but
    // finalCallback still runs, so whoever waits for the route is released.
    if (!map->sceneObject().isGone()) {
        setUiShown(*map, true);
    }
    finalCallback();
}

Task<void> HeroDecorConfirmationRouteBase::applyDecorStatesAnimation(Ref<WorldRenderer> renderer) {
    HeroWorldViewer& hero = renderer->heroViewer();
    const HeroSkinOverlayZone* zone = hero.renderingInfo().getSkinOverlayZone(HERO_ZONE);
    const HeroOverlayAnimation* cloud =
        WorldGameContent::Instance()->heroOverlayAnimations.getOverlayAnimation(CLOUD);
    // Leaving here also skips applyDecorStates and approveAllDecor, since both are called from the
    // overlay's callback.
    if (!zone || !cloud) {
        co_return;
    }
    const Ref<HeroDecorConfirmationRouteBase> self(this);
    // The look changes within the overlay, after changeStateDelay, so the cloud covers the swap.
    // The callback holds both the route and the renderer, as it runs after this call has
    // suspended.
    co_await hero.playOverlay(zone->bounds, cloud->animation, cloud->changeStateDelay,
                              [self, renderer] {
                                  self->applyDecorStates(*renderer);
                                  self->approveAllDecor();
                              });
}

// The variant carries one server id, but the hero is drawn from named states, so each task
// translates the id into its own state.
void HeroDecorConfirmationRouteBase::applyDecorStates(WorldRenderer& worldRenderer) {
    const Ref<HeroDefinition>& hero = worldRenderer.episodeInfo()->package().mainHero;
    const WorldTaskController& line = worldRenderer.mainTasksController();
    for (const EpisodeTaskId& id : decorVariant.tasks) {
        const Ref<SerTask> task = line.getTaskById(id);
        const SerTaskAction* choice = task ? task->getVariationTask() : nullptr;
        const HeroTaskGroupBase* group =
            hero && task ? hero->getAnyGroupById(task->groupId()) : nullptr;
        const std::optional<std::string> state =
            task ? task->getStateByServerId(decorVariant.decorId) : std::nullopt;
        // A task that lacks a variation action, a hero group or a matching state is passed over,
        // and the remaining tasks still get their look.
        if (!choice || !group || !state) {
            continue;
        }
        makeRef<HeroDecorEditor>(worldRenderer.heroViewer(), *group, *choice, true)
            ->setDecorState(*state, true);
    }
}

// Queues one approval per task in a single batch, including tasks that applyDecorStates passed
// over: two tasks give two actions with the same decorId.
void HeroDecorConfirmationRouteBase::approveAllDecor() {
    std::vector<Ref<PendingAction>> actions;
    for (const EpisodeTaskId& task : decorVariant.tasks) {
        actions.push_back(makeRef<ApproveTaskAction>(task, decorVariant.decorId, true));
    }
    ApiPendingActions::Instance().addActions(std::move(actions));
}

void HeroDecorConfirmationRoute::miniRoute(GameScene& /*scene*/, MiniRouteParams& /*args*/,
                                           CallbackVoid callback) {
    callback();
}

// The Christmas pet.

void ChristmasEventSaleConfirmationRoute::startRoute(GameScene& scene, const Sale& sale,
                                                     Ref<DecorOffer> offer,
                                                     DecorVariantData variantData,
                                                     CallbackVoid callback) {
    const auto route = makeRef<ChristmasEventSaleConfirmationRoute>();
    route->prepare(scene, sale, std::move(offer), std::move(variantData), std::move(callback));
    route->onFinished();
}

void ChristmasEventSaleConfirmationRoute::miniRoute(GameScene& scene, MiniRouteParams& /*args*/,
                                                    CallbackVoid callback) {
    const auto paid = findPaidVariant<ChristmasEventSaleInfo>(scene);
    if (!paid) {
        callback();
        return;
    }
    // Told first, unlike right after the purchase: the player may not know that it went through.
    const auto route = makeRef<ChristmasEventSaleConfirmationRoute>();
    route->prepare(scene, paid->sale, paid->sale.info.as<ChristmasEventSaleInfo>()->decorOffer(),
                   paid->variant, std::move(callback));
    // Nothing is granted or spent until the pop-up calls back. If that never happens, the balance
    // stays above 0 and findPaidVariant finds the variant again next time. The lambda keeps the
    // route alive meanwhile.
    ChristmasEventSaleInfoPopUp::showConfirmationPopUp(route->sale,
                                                       [route] { route->onFinished(); });
}

// Called by onFinished after the grant. The benefit is built again only as the list of tasks to
// place the pet on and is not applied a second time.
void ChristmasEventSaleConfirmationRoute::tryToOpenEpisode(CallbackVoid finalCallback) {
    TransactionBenefit benefit = TransactionBenefit::taskDecorBenefit(getAllDecors());
    if (benefit.tasksDecors.empty()) {
        finalCallback();
        return;
    }
    tryToOpenAvatarScene(std::move(finalCallback), std::move(benefit));
}

void ChristmasEventSaleConfirmationRoute::tryToOpenAvatarScene(CallbackVoid finalCallback,
                                                               TransactionBenefit benefit) {
    // Only the placing is skipped here; the pet has already been granted.
    if (!PlayerAvatarManager::hasInstance()) {
        finalCallback();
        return;
    }
    const Ref<ChristmasEventSaleConfirmationRoute> self(this);
    const Ref<ILoadingTaskV2> opening = MapScene::getLoadingTask({
        .taskController = PlayerAvatarManager::avatarTaskController(),
        .worldRenderingParams = PlayerAvatarManager::Instance().getAvatarWorldRenderingParams(),
        .customRoute =
            [self, finalCallback, benefit](MapScene& /*opened*/) {
                // The pop-ups are shown through this viewer, so without it the route ends on the
                // opened map.
                if (!TasksActionViewer::Instance()) {
                    finalCallback();
                    return;
                }
                self->placePets(benefit, finalCallback);
            },
        .onCustomRouteDropped = finalCallback,
        .allowTaskPopUp = false,
        .friendVisitReferrer = FriendVisitSceneReferrer::AvatarEpisodeScene,
    });
    // A pet handed out by the map's start routes of a launch is opened once the map's own loading
    // has ended.
    LoadingScene::planLoadingTaskForNowOrLater("ChristmasEventSaleConfirmationRoute",
                                               LoadingScene::Style::WithoutProgressAndLogo,
                                               opening);
}

Task<void> ChristmasEventSaleConfirmationRoute::placePets(TransactionBenefit benefit,
                                                          CallbackVoid finalCallback) {
    co_await openVariationPopupForEveryTask(std::move(benefit));
    finalCallback();
}

Task<void>
ChristmasEventSaleConfirmationRoute::openVariationPopupForEveryTask(TransactionBenefit benefit) {
    const Ref<WorldTaskController> avatarTasks = PlayerAvatarManager::avatarTaskController();
    // Each pop-up is awaited before the next opens, so two tasks give two pop-ups in turn. The
    // benefit is a by-value parameter, which keeps this loop's reference valid across the waits.
    // Tasks the avatar's line does not know are skipped.
    for (const DecorId& decor : benefit.tasksDecors) {
        const Ref<SerTask> task =
            avatarTasks ? avatarTasks->getTaskById(decor.episodeTaskId()) : nullptr;
        if (task) {
            co_await showChangeVariationAsync(task, {decor.serverId});
        }
    }
}

Task<void>
ChristmasEventSaleConfirmationRoute::showChangeVariationAsync(Ref<SerTask> task,
                                                              std::vector<int> serverIds) {
    // Looked up afresh for every task instead of being held across the waits between pop-ups.
    TasksActionViewer* viewer = TasksActionViewer::Instance();
    if (!viewer) {
        co_return;
    }
    // Turns the viewer's completion callback into something awaitable. Capturing by reference
    // works because task and serverIds live in this coroutine's frame, which stays in place while
    // it is suspended.
    co_await whenCalled<void>([&](const Completion<void>& done) {
        viewer->showChangeVariationForTask(task, done, serverIds);
    });
}
