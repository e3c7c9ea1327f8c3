#include "game/startup/feature_links.h"

#include "app/scenes/game_scene.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/tables/merge_items_benefit_processor.h"
#include "board/tables/merge_tables_manager.h"
#include "board_scene/board_scene_screens.h"
#include "catalog/items_list.h"
#include "economy/experience/level_up_items.h"
#include "economy/payments/payments_manager.h"
#include "economy/payments/ui/payment_route.h"
#include "economy/rewards/benefit_processors.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/currency_shortage.h"
#include "economy/wallet/ui/ensure_enough_routes.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/christmas/christmas_table_event.h"
#include "events/episode/ui/episode_event_screens.h"
#include "events/framework/merge_events_manager.h"
#include "events/halloween/halloween_table_event.h"
#include "framework/patterns/provided.h"
#include "hero_decor/christmas_decor_sale.h"
#include "piggy/piggy_table_event.h"
#include "social/analytics/managers_game_state.h"
#include "world/decor/task_decor_benefit_processor.h"
#include "world/task_manager.h"
#include "world/tasks/main_line.h"

namespace {

/// The catalog's placeholders, chosen by the discoveries of the player logged in now.
class DiscoveredPlaceholders final : public IPlaceholderItems {
    std::optional<std::string> tryReplaceSerializeId(std::string_view serializeId) override {
        return DiscoveriesManager::Instance().placeholderReplacer().tryReplaceSerializeId(
            serializeId);
    }
};

class MainLine final : public IMainLine {
    Ref<ITaskController> taskController() const override {
        return TaskManager::Instance().mainTasks();
    }

    Ref<ITaskControllerAccessor> accessor() const override {
        return makeRef<TaskManagerMainTasksAccessor>();
    }

    int doneMapTasks() const override {
        return TaskManager::Instance().mainTasks()->getDoneTasks(TaskType::WorldTask);
    }
};

/// The board events of the player logged in now.
class RegisteredMergeGameEvents final : public IMergeGameEvents {
    std::vector<Ref<IMergeGameEvent>> activeEvents() const override {
        return MergeEventsManager::Instance().getActiveEvents();
    }
    std::vector<Ref<IMergeGameEvent>> pastEvents() const override {
        return MergeEventsManager::Instance().getPastEvents();
    }
};

/// The main board carries the piggy bank's, Halloween's and Christmas's, in this order; the
/// developer's board the piggy bank's alone.
class MainBoardTableEvents final : public ITableEventsSource {
    TableEvents mainBoardEvents() const override {
        return {makeRef<PiggyTableEvent>(), makeRef<HalloweenTableEvent>(),
                makeRef<ChristmasTableEvent>()};
    }
    TableEvents developerBoardEvents() const override { return {makeRef<PiggyTableEvent>()}; }
};

class MainBoardLevelUpItems final : public ILevelUpItems {
    void giveToMainBoard(const std::vector<MergeItemQuantity>& items) override {
        MergeTablesManager::Instance().getMainTableController()->addItemsToTable(items, false);
    }
};

class StoreForCrystals final : public ICurrencyShortage {
    Task<bool> ensureEnoughCrystals(int quantity, PurchaseReferer referer,
                                    CurrentEvent currentEvent) override {
        return EnsureEnoughCrystalsRoute::ensureEnoughAsync(quantity, referer,
                                                            std::move(currentEvent));
    }
};

class ActiveScenePayments final : public IPaymentScreens {
    Task<bool> buy(PaymentProductId id, PaymentParams params, CurrentEvent currentEvent) override {
        GameScene* scene = GameScene::activeScene();
        if (!scene) {
            return completedTask(false);
        }
        return scene->paymentRoute().buy(
            PaymentRoute::Params(id, std::move(params), std::move(currentEvent)));
    }
};

/// The Christmas event's days, for the pet's sale.
class ChristmasEventDays final : public IChristmasEventTime {
    bool isEventActive() const override {
        return ChristmasEventManager::hasInstance() &&
               ChristmasEventManager::Instance().isEventActive();
    }
    BackendTime eventEndTime() const override { return ChristmasEventManager::eventEndTime(); }
};

/// The order in which every reward is applied, confirmed and shown.
TransactionBenefitProcessor::Links rewardChain() {
    TransactionBenefitProcessor::Links chain;
    chain.push_back(BenefitProcessors::crystals());
    chain.push_back(BenefitProcessors::energy());
    chain.push_back(std::make_unique<MergeItemsBenefitProcessor>());
    chain.push_back(BenefitProcessors::coins());
    chain.push_back(BenefitProcessors::tickets());
    chain.push_back(BenefitProcessors::experience());
    chain.push_back(std::make_unique<TaskDecorBenefitProcessor>());
    chain.push_back(BenefitProcessors::balances());
    chain.push_back(BenefitProcessors::social());
    return chain;
}

template <class Interface, class Implementation>
void provide() {
    static Implementation implementation;
    Provided<Interface>::set(implementation);
}

} // namespace

void FeatureLinks::connect() {
    provide<IPlaceholderItems, DiscoveredPlaceholders>();
    provide<IMainLine, MainLine>();
    provide<ILevelUpItems, MainBoardLevelUpItems>();
    provide<ITableEventsSource, MainBoardTableEvents>();
    provide<ICurrencyShortage, StoreForCrystals>();
    provide<IPaymentScreens, ActiveScenePayments>();
    provide<IAnalyticsGameState, ManagersGameState>();
    provide<IBoardScreens, BoardSceneScreens>();
    provide<IMergeGameEvents, RegisteredMergeGameEvents>();
    provide<IEpisodeEventScreens, EpisodeEventScreens>();
    provide<IChristmasEventTime, ChristmasEventDays>();
    static const TransactionBenefitProcessor::Links chain = rewardChain();
    TransactionBenefitProcessor::setBenefitProcessors(chain);
}
