#include "game/startup/feature_links.h"

#include "board/discoveries/discoveries_manager.h"
#include "board/tables/merge_items_benefit_processor.h"
#include "board/tables/merge_tables_manager.h"
#include "board_scene/board_scene_screens.h"
#include "economy/rewards/benefit_processors.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/ui/ensure_enough_routes.h"
#include "framework/patterns/provided.h"
#include "social/analytics/managers_game_state.h"
#include "world/decor/task_decor_benefit_processor.h"
#include "world/task_manager.h"

namespace {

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

} // namespace

void FeatureLinks::connect() {
    Provided<IPlaceholderItems>::set(makeRef<DiscoveredPlaceholders>());
    Provided<IAnalyticsGameState>::set(makeRef<ManagersGameState>());
    Provided<IMainLine>::set(makeRef<TaskManagerMainTasksAccessor>());
    Provided<ILevelUpItems>::set(makeRef<MainBoardLevelUpItems>());
    Provided<IBoardScreens>::set(makeRef<BoardSceneScreens>());
    Provided<ICurrencyShortage>::set(makeRef<EnsureEnoughRoutes>());
    TransactionBenefitProcessor::Instance().setBenefitProcessors(rewardChain());
}
