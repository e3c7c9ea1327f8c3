/*
 * Plays the energy lottery against a movable clock: refresh the set, open the pop-up, scratch a
 * ticket, close it, then move time on and refresh again. The tests watch the shared lottery status
 * for its tickets, session count and start time, and sync() checks the result with the server.
 * Slots last four hours, each opens one free scratch, and midnight brings a new set.
 */
#include "energy_lottery/energy_lottery_manager.h"

#include "backend/player/api.h"
#include "backend/player/player.h"
#include "economy/energy/energy_manager.h"
#include "support/loaded_game.h"

#include <algorithm>

namespace {

constexpr std::int64_t HOUR = 3'600'000;
constexpr std::int64_t DAY = 24 * HOUR;

class EnergyLotteryTest : public LoadedGameTest {
protected:
    // Level 8 comes first because the lottery is inactive at 7; the refresh then puts a set into
    // the status, which the tests read straight away.
    void SetUp() override {
        setPlayerLevel(8);
        lottery().tryRefreshLottery();
    }

    static EnergyLotteryManager& lottery() { return EnergyLotteryManager::Instance(); }
    static const EnergyLotteryStatus& status() { return EnergyLotteryManager::lotteryStatus(); }

    /// A visit in which the first ticket not yet scratched is scratched.
    static void scratchOne() {
        // Needs at least one unscratched ticket: with none left, the search ends at tickets.end()
        // and the index would be 9, one past the last.
        lottery().onPopUpOpen();
        const auto& tickets = status().tickets;
        const auto open = std::ranges::find(tickets, false, &EnergyScratchTicket::scratched);
        lottery().scratchTicket(static_cast<int>(open - tickets.begin()));
        lottery().onPopUpClose();
    }
};

TEST_F(EnergyLotteryTest, EachSetHoldsNineTicketsWithOneTopPrize) {
    // One draw would say little about a set whose prizes can vary, so the rules are checked over
    // 50.
    for (int draw = 0; draw < 50; ++draw) {
        const std::vector<EnergyScratchTicket> tickets =
            EnergyLotteryManager::generateLotteryTickets();
        ASSERT_EQ(tickets.size(), 9u);
        EXPECT_EQ(std::ranges::count(tickets, 150, &EnergyScratchTicket::prize), 1);
        for (const EnergyScratchTicket& ticket : tickets) {
            EXPECT_TRUE(ticket.prize == 150 || ticket.prize == 15 || ticket.prize == 40 ||
                        ticket.prize == 50 || ticket.prize == 60 || ticket.prize == 80)
                << ticket.prize;
            EXPECT_FALSE(ticket.scratched);
        }
    }
}

TEST_F(EnergyLotteryTest, AScratchGrantsItsPrizeAndTheNextFreeOneOpensWithTheNextSlot) {
    ASSERT_EQ(status().tickets.size(), 9u);
    EXPECT_EQ(status().startTime, BackendTime::Now().getDayStartTime());
    // The test's clock opens at 10:00, in the slot from 08:00.
    ASSERT_TRUE(lottery().lotteryAvailable().value());
    const int energy = EnergyManager::Instance().energyAmount().value();
    const int prize = status().tickets[0].prize;
    scratchOne();
    EXPECT_EQ(EnergyManager::Instance().energyAmount().value() - energy, prize);
    // The free scratch is used up for this slot, though eight tickets remain; the next one now has
    // a price in crystals.
    EXPECT_FALSE(lottery().lotteryAvailable().value());
    EXPECT_EQ(status().collectedTime, lottery().getThisLotteryTime());
    EXPECT_EQ(status().session, 1);
    EXPECT_EQ(lottery().getCrystalsPrice(), 15) << "the second ticket";
    ASSERT_TRUE(sync());

    skipTime(HOUR);
    lottery().tryRefreshLottery();
    EXPECT_FALSE(lottery().lotteryAvailable().value()) << "11:00, the same slot";
    skipTime(HOUR);
    lottery().tryRefreshLottery();
    EXPECT_TRUE(lottery().lotteryAvailable().value()) << "12:00, the next slot";
}

TEST_F(EnergyLotteryTest, FourSessionsADayAndThenNothingUntilMidnight) {
    // At 10:00, 14:00, 18:00 and 22:00, one in each slot.
    for (int session = 0; session < 4; ++session) {
        if (session > 0) {
            // Moves exactly one slot ahead, and the refresh afterwards makes the new free scratch
            // available; the first session needs neither.
            skipTime(4 * HOUR);
            lottery().tryRefreshLottery();
        }
        ASSERT_TRUE(lottery().isLotteryAvailable()) << session;
        scratchOne();
    }
    EXPECT_TRUE(lottery().isMaxSessionsToday());
    // Five of the nine tickets are unscratched, but the daily limit of four sessions outweighs
    // them: the next lottery is at midnight, and crystals can't buy a scratch either.
    EXPECT_EQ(lottery().nextLotteryTime(), BackendTime::deviceNextDayTime()) << "tickets are left";
    EXPECT_FALSE(lottery().canBuyScratchWithCrystals());

    skipTime(3 * HOUR); // 01:00
    lottery().tryRefreshLottery();
    EXPECT_EQ(status().session, 0);
    EXPECT_EQ(status().scratchedCount(), 0);
    EXPECT_TRUE(lottery().lotteryAvailable().value());
}

TEST_F(EnergyLotteryTest, ASaveOnYesterdaysSetCannotUndoTheDailyRefresh) {
    scratchOne();
    // Kept as a copy, because the refresh below gives the status a new start time.
    const BackendTime yesterday = status().startTime;
    skipTime(DAY);
    // The new day's set is in the record at once; the visit that follows works on it.
    lottery().tryRefreshLottery();
    // Opening the pop-up after the refresh must work on the new set; if it brought back
    // yesterday's, the scratched count would be 1.
    lottery().onPopUpOpen();
    EXPECT_EQ(status().startTime.timeSince(yesterday), DAY);
    EXPECT_EQ(status().scratchedCount(), 0);
    ASSERT_TRUE(sync());
    // Read from the player record after the exchange, to show that the new start time survived
    // there too and not just in the manager's status.
    EXPECT_EQ(Api::Instance().currentPlayer()->ongoingEvents.energyLotteryStatus->startTime,
              yesterday + DAY);
}

TEST_F(EnergyLotteryTest, BelowItsLevelThereIsNoLottery) {
    setPlayerLevel(7);
    EXPECT_FALSE(EnergyLotteryManager::isFeatureActive());
}

} // namespace
