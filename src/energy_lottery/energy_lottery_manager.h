#pragma once

#include "app/scenes/in_game_event_info.h"
#include "economy/rewards/table_figure.h"
#include "energy_lottery/energy_lottery_status.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "platform/base/task.h"

#include <vector>

/// What a ticket may hide: one of these, drawn evenly.
struct EnergyScratchTicketInfo {
    int getPrize() const;

    std::vector<int> possiblePrizes;
};

/// The Energy Lottery: each device day brings nine scratch tickets of energy, one of them the top
/// prize. The day is cut into slots, each of which opens one free scratch; a visit in which a
/// ticket was scratched counts as a session, up to four a day. More scratches are bought for
/// crystals or a video, and once all nine are scratched a new set for crystals, once a day.
class EnergyLotteryManager : public Manager<EnergyLotteryManager> {
public:
    // The lottery's figures and prizes are those of content/events/energy_lottery.json.
    static constexpr EventTables::Figure<int> TICKETS_COUNT{"energy_lottery", "ticketsInASet"};
    static constexpr EventTables::Figure<int> MAX_PRIZE{"energy_lottery", "topPrize"};
    static constexpr const char* RC_KEY = "energyLottery";

    EnergyLotteryManager();

    /// Follows the player record, which holds the lottery.
    void init() override;

    /// Whether a free or bought scratch is open now.
    const IBehaviorSubjectReadonly<bool>& lotteryAvailable() const { return lotteryAvailable_; }

    static bool isFeatureEnabled();
    static bool isFeatureActive();
    static const EnergyLotteryStatus& lotteryStatus();
    static int maxSessionsPerDay();
    static int64_t lotteryAvailableTime();
    static int64_t lotteryInterval();
    static int minExperienceLevel();
    static int maxVideoWatch();
    static int maxRefreshes();
    static int refreshPrice();
    InGameEventInfo eventInfo() const;

    bool isMaxSessionsToday() const;
    bool isAllScratched() const;
    BackendTime getThisLotteryTime() const;
    bool isLotterySessionAvailable() const;
    bool isLotteryAvailable() const;
    BackendTime nextLotteryTime() const;
    bool canBuyScratchWithCrystals() const;
    bool canShowVideo() const;
    bool canRefresh() const;

    /// Draws the day's set on a new device day, and publishes whether a scratch is open.
    void tryRefreshLottery();
    /// Null past the set.
    const EnergyScratchTicket* getTicket(int index) const;
    /// Of the next ticket.
    int getCrystalsPrice() const;

    void onPopUpOpen();
    void onPopUpClose();
    void scratchTicket(int index);

    Task<bool> buyWithCrystals();
    Task<bool> buyWithVideo();
    /// A bought scratch that gives the session back, for the energy pop-up's panel.
    Task<bool> buyReturnToPreviousSession();
    Task<bool> refreshLotteryPaid();

    static std::vector<EnergyScratchTicket> generateLotteryTickets();
    /// Every prize that a ticket may hold.
    static std::vector<int> possiblePrizes();

private:
    void onPlayerUpdated();
    void refreshLottery(bool force);
    static void saveLottery(const EnergyLotteryStatus& status, bool saveNow);
    void scheduleNotification() const;
    void logLastLottery() const;

    BehaviorSubject<bool> lotteryAvailable_{false};
    int minCrystalBalanceToHideRVs_ = 40;
};
