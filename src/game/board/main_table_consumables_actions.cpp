/*
 * Pays what a board item yields into the matching manager, and takes it back on request. The
 * factory at the end makes one actions object for a CurrentEvent, which then goes along with the
 * wallet changes that ask for one. When collecting, the manager is credited first, then the flight
 * starts if there is a place to start from, and for four of the types the item is reported to
 * NewAnalyticsManager. The seasonal and piggy types depend on managers that may not exist.
 */
#include "game/board/main_table_consumables_actions.h"

#include "analytics/analytics_manager.h"
#include "analytics/new_analytics_manager.h"
#include "app/prizes/prize_flights.h"
#include "backend/pending/pending_action.h"
#include "economy/energy/energy_manager.h"
#include "economy/experience/experience_manager.h"
#include "economy/rewards/transaction_benefit.h"
#include "economy/rewards/transaction_items.h"
#include "economy/wallet/wallet_managers.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/christmas/ui/christmas_lollipop_counter.h"
#include "events/halloween/halloween_event_manager.h"
#include "events/halloween/ui/candy_flight.h"
#include "piggy/piggy_event_manager.h"
#include "piggy/ui/piggy_crystal_flight.h"
#include "platform/base/log.h"

namespace {

// Prize can't be deduced from the arguments, so each caller names it. Without an origin nothing
// flies, but the balance has been credited by then, so the animation never decides what the player
// gets.
template <class Prize>
void fly(int quantity, std::optional<Vec2> origin) {
    if (origin) {
        PrizeDestinations::startAnimation(makeRef<Prize>(quantity), {.originPosition = *origin});
    }
}

class MainTableConsumablesActions final : public IMergeConsumablesActions {
public:
    explicit MainTableConsumablesActions(CurrentEvent eventInfo)
        : eventInfo_(std::move(eventInfo)) {}

    void collectConsumables(const std::string& productId, MergeConsumableType type,
                            MergeConsumableSource source, int quantity,
                            std::optional<Vec2> consumableSource) override;
    void subtractConsumables(const std::string& productId, MergeConsumableType type,
                             MergeConsumableSource source, int quantity) override;

private:
    // A copy, so the object does not depend on the event passed to create() living on.
    CurrentEvent eventInfo_;
};

// Each case credits before it animates. Types without a case here are ignored without a log entry,
// unlike in subtractConsumables.
void MainTableConsumablesActions::collectConsumables(const std::string& productId,
                                                     MergeConsumableType type,
                                                     MergeConsumableSource source, int quantity,
                                                     std::optional<Vec2> consumableSource) {
    constexpr auto PART_OF_EVENT = GameEconomyAnalyticsType::PartOfEvent;
    // Passed for coins and crystals only, so those two are saved at once; the other calls name no
    // save mode.
    constexpr auto AT_ONCE = PendingActionMode::SaveImmediately;
    const RefererCategory category = AnalyticsManager::getReferer(source);
    // Captures by reference, which is fine as it is called only within this method. Experience,
    // coins, energy and crystals use it; the other types are not reported this way.
    const auto report = [&](const TransactionBenefit& collected) {
        NewAnalyticsManager::Instance().logMergeItemCollected(productId, collected);
    };

    switch (type) {
    case MergeConsumableType::Experience:
        ExperienceManager::Instance().addExperience(quantity, category, PART_OF_EVENT, eventInfo_);
        fly<ExperienceTransactionItem>(quantity, consumableSource);
        report({.experience = quantity});
        break;
    case MergeConsumableType::Coins:
        CoinsManager::Instance().addCoins(quantity, category, PART_OF_EVENT, eventInfo_, productId,
                                          AT_ONCE);
        fly<CoinsTransactionItem>(quantity, consumableSource);
        report({.coins = quantity});
        break;
    case MergeConsumableType::Energy:
        EnergyManager::Instance().addEnergy(quantity, category, PART_OF_EVENT, eventInfo_,
                                            productId);
        fly<EnergyTransactionItem>(quantity, consumableSource);
        report({.energy = quantity});
        break;
    case MergeConsumableType::Crystals:
        CrystalsManager::Instance().addCrystals(quantity, category, PART_OF_EVENT, eventInfo_,
                                                productId, AT_ONCE);
        fly<CrystalsTransactionItem>(quantity, consumableSource);
        report({.crystals = quantity});
        break;
    case MergeConsumableType::Tickets:
        // Tickets are booked as Standalone, whereas the four types above are booked as
        // PartOfEvent.
        TicketsManager::Instance().addTickets(
            quantity, category, GameEconomyAnalyticsType::Standalone, eventInfo_, productId);
        fly<TicketsTransactionItem>(quantity, consumableSource);
        break;
    case MergeConsumableType::PiggyBank:
        // The instance is checked before it is used. Without a piggy event the item pays nothing
        // and nothing flies, so the player sees no crystals that were not added.
        if (PiggyEventManager::hasInstance()) {
            PiggyEventManager::Instance().addPiggyCrystals(quantity);
            fly<PiggyCrystalTransactionItem>(quantity, consumableSource);
        }
        break;
    case MergeConsumableType::ChristmasLollipop:
        // hasInstance() must come first, since the second test already uses the instance; an event
        // that exists but is not active pays nothing either. The number that flies comes from
        // lollipopsForOneTaskDone(), not from quantity.
        if (ChristmasEventManager::hasInstance() &&
            ChristmasEventManager::Instance().isEventActive()) {
            ChristmasEventManager& christmas = ChristmasEventManager::Instance();
            christmas.addLollipopFromTableEvent();
            ChristmasAutoUpdatePrizeDestination::flyLollipops(
                ChristmasEventManager::lollipopsForOneTaskDone(), consumableSource);
        }
        break;
    case MergeConsumableType::Candies:
        if (HalloweenEventManager::hasInstance()) {
            HalloweenEventManager::Instance().addCandies(quantity);
            // The candies are added either way; the check only guards the dereference, as this
            // flight needs a real position.
            if (consumableSource) {
                HalloweenCandyFlight::fly(quantity, *consumableSource);
            }
        }
        break;
    default:
        break;
    }
}

// Only experience, coins and tickets can be taken back. Any other type, such as energy or
// crystals, changes nothing and logs an error. No flight is started and no collected item is
// reported.
void MainTableConsumablesActions::subtractConsumables(const std::string& productId,
                                                      MergeConsumableType type,
                                                      MergeConsumableSource source, int quantity) {
    const RefererCategory category = AnalyticsManager::getReferer(source);
    switch (type) {
    case MergeConsumableType::Experience:
        // Experience is taken by quantity alone; coins and tickets also pass the product, category
        // and event for their records.
        ExperienceManager::Instance().subtractExperience(quantity);
        break;
    case MergeConsumableType::Coins:
        CoinsManager::Instance().subtractCoins(productId, quantity, category, {}, eventInfo_);
        break;
    case MergeConsumableType::Tickets:
        TicketsManager::Instance().subtractTickets(productId, quantity, category, {}, eventInfo_);
        break;
    default:
        Log::error("[subtractConsumables] for {0} is not supported", enumName(type));
    }
}

} // namespace

Ref<IMergeConsumablesActions>
MainTableConsumablesActionsCreator::create(const CurrentEvent& eventInfo) {
    return makeRef<MainTableConsumablesActions>(eventInfo);
}
