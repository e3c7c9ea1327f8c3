/*
 * Checks the hero decor sales: the remembered choice of variant, the tasks that trigger a sale,
 * the grant after a purchase, and the Christmas bundles offered by payment total. Completed tasks
 * are queued as pending actions, and the sale manager then decides whether a sale may start. The
 * grant test builds a confirmation route by hand and finishes it, which needs neither a running
 * sale nor the map.
 */
#include "backend/pending/api_pending_actions.h"
#include "core/storage/secured_key_value.h"
#include "economy/wallet/balances_manager.h"
#include "hero_decor/christmas_decor_sale.h"
#include "hero_decor/episode_decor_sales.h"
#include "hero_decor/ui/decor_confirmation_routes.h"
#include "sales/sale_manager.h"
#include "support/loaded_game.h"
#include "world/decor/world_decor_controller.h"
#include "world/progress/player_worlds.h"
#include "world/progress/world_actions.h"
#include "world/task_manager.h"

#include <gmock/gmock.h>

namespace {

constexpr const char* SWIMSUIT_STORE = "ravavizo_vido_ep1_hero_decor_offer";
const EpisodeTaskId SWIMSUIT_TASK{"episode-ravavizo-vido-1", 12};
const EpisodeTaskId LIGHTS_TASK{"episode-ravavizo-vido-1", 18};

// Queues the same kind of action that approves a task in play, so a test can complete one without
// playing the episode.
void markDone(const EpisodeTaskId& task) {
    ApiPendingActions::Instance().addAction(
        makeRef<ApproveTaskAction>(task, CompletedTask::ServerId_Done, false));
}

class HeroDecorTest : public LoadedGameTest {
protected:
    static SaleManager& sales() { return SaleManager::Instance(); }

    /// Starts the swimsuit's sale if it may start now, and ends it at once unbought.
    bool runSwimsuitSale() {
        // Empty when the conditions for a start are not met, which is how the tests see a refusal.
        const std::optional<Sale> sale =
            sales().forceStartSale(RavavizoVidoHeroDecorSaleInfo::SALE_ID, false);
        if (sale) {
            sales().finishActiveSale(*sale);
            skipTime(1);
        }
        return sale.has_value();
    }
};

TEST_F(HeroDecorTest, TheChosenVariantIsRememberedAndAnIndexOutsideTheListMeansTheFirst) {
    const auto fresh = makeRef<RavavizoVidoHeroDecorOfferEpisode1>();
    EXPECT_EQ(fresh->getCurrentDecorVariant().decorId, 15);
    // Asking the fresh offer for its variant has also stored the choice; reading the store
    // directly proves it was written and not just held in memory.
    const std::optional<DecorVariantData> written =
        await(SecuredKeyValue::readAsync<DecorVariantData>(SWIMSUIT_STORE));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->offerId, 0);

    // The stored value is an index into the variants. 5 lies outside the list, so loading must
    // fall back to index 0 instead of failing.
    SecuredKeyValue::write(SWIMSUIT_STORE, JSONObject{{"offerId", 5}});
    const auto stored = makeRef<RavavizoVidoHeroDecorOfferEpisode1>();
    await(stored->loadCurrentDecorVariant());
    ASSERT_TRUE(stored->currentDecorVariant);
    EXPECT_EQ(stored->currentDecorVariant->offerId, 0);
    EXPECT_EQ(stored->currentDecorVariant->tasks, std::vector{SWIMSUIT_TASK});
    // An unknown id falls back to the first variant too.
    EXPECT_EQ(stored->getDecorVariantByIdOrDefault(-1).balanceId,
              RavavizoVidoHeroDecorOfferEpisode1::BALANCE_ID_DECOR);
}

TEST_F(HeroDecorTest, EachTriggerTaskStartsTheSaleOnceUntilItIsBought) {
    // No trigger task is done yet, so the sale is refused.
    EXPECT_FALSE(runSwimsuitSale());
    markDone(SWIMSUIT_TASK);
    EXPECT_TRUE(runSwimsuitSale());
    // The task has already had its sale, and ending that one unbought does not earn another.
    EXPECT_FALSE(runSwimsuitSale());

    // Read back from the history after a new log-in.
    ASSERT_TRUE(sync());
    logInAgain();
    EXPECT_FALSE(runSwimsuitSale());
    // The second trigger task is counted on its own, so it allows one more sale although the first
    // task's is used up.
    markDone(LIGHTS_TASK);
    EXPECT_TRUE(runSwimsuitSale());
    EXPECT_FALSE(runSwimsuitSale());
    ASSERT_TRUE(sync());
}

TEST_F(HeroDecorTest, AGrantAwayFromTheMapGivesTheDecorAndSpendsTheBalanceOnce) {
    // The cast to a reference throws if the id belongs to another kind of sale, so the test stops
    // here and not at a later use.
    const auto& info = dynamic_cast<const RavavizoVidoHeroDecorSaleInfo&>(
        *sales().getSaleInfoById(RavavizoVidoHeroDecorSaleInfo::SALE_ID));
    BalancesManager& balances = BalancesManager::Instance();
    // Stands for the purchase: the grant has one unit of this balance to spend.
    balances.addToBalance(RavavizoVidoHeroDecorOfferEpisode1::BALANCE_ID_DECOR, 1);

    bool calledBack = false;
    const auto route = makeRef<RavavizoVidoHeroDecorSaleConfirmationRoute>();
    route->sale = Sale{.info = sales().getSaleInfoById(RavavizoVidoHeroDecorSaleInfo::SALE_ID)};
    route->savedOffer = info.decorOffer();
    // The route gets its variant here, and the check for decor 15 on the swimsuit task below
    // depends on it.
    route->decorVariant = info.decorOffer()->getCurrentDecorVariant();
    route->callback = [&calledBack] { calledBack = true; };
    // Called directly, since the grant must not depend on the route having been shown.
    route->onFinished();

    EXPECT_TRUE(calledBack);
    // Zero shows that the unit was spent exactly once.
    EXPECT_EQ(balances.getBalance(RavavizoVidoHeroDecorOfferEpisode1::BALANCE_ID_DECOR).value(), 0);
    EXPECT_TRUE(TaskManager::Instance().ravavizoVidoTasks()->isDecorBought(SWIMSUIT_TASK, 15));
    ASSERT_TRUE(sync());
}

TEST_F(HeroDecorTest, TheChristmasBundlesFollowThePlayersPayments) {
    const PayerOffers cheap = ChristmasSaleDataLow::create();
    const PayerOffers dear = ChristmasDataHigh::create();
    // Gives the child product of the group's first offer. A total without a group, a group without
    // offers and a product without a child all give an empty string, which matches none of the
    // expected names.
    const auto childOf = [](const PayerOffers& table, int total) {
        const PayerGroup* group = table.getPayerGroupByPaymentsSum(total);
        return group && !group->offers.empty()
                   ? group->offers.front().productId->childProductId.value_or("")
                   : std::string();
    };
    // Totals of 0 and 30 share the lowest group and 45 and 60 the middle one, so 30 and 60 still
    // belong to the lower side of their steps.
    const std::tuple<int, std::string, std::string> cases[] = {
        {0, "christmas_event_offer_cheap_15", "christmas_event_offer_exp_30"},
        {30, "christmas_event_offer_cheap_15", "christmas_event_offer_exp_30"},
        {45, "christmas_event_offer_cheap_30", "christmas_event_offer_exp_60"},
        {60, "christmas_event_offer_cheap_30", "christmas_event_offer_exp_60"},
        {150, "christmas_event_offer_cheap_60", "christmas_event_offer_exp_100"},
    };
    for (const auto& [total, cheapChild, dearChild] : cases) {
        EXPECT_EQ(childOf(cheap, total), cheapChild) << total;
        EXPECT_EQ(childOf(dear, total), dearChild) << total;
    }
}

} // namespace
