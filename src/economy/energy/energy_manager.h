#pragma once

#include "analytics/analytics_types.h"
#include "app/scenes/in_game_event_info.h"
#include "economy/energy/extra_energy.h"
#include "economy/referer.h"
#include "economy/rewards/table_figure.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "framework/time/backend_time.h"
#include "platform/base/ordered.h"

struct PlayerEnergyInfo;

/// Owns the fuel of the board. Energy has no timer: only its last value and the time of the next
/// unit are stored, and every read works out what has come back since.
class EnergyManager : public Manager<EnergyManager> {
public:
    // The figures of content/events/energy.json, which the server's checks read too.
    /// The maximum before extras, and also what one crystal refill gives.
    static constexpr EventTables::Figure<int> DEFAULT_MAX_ENERGY{"energy", "mostBeforeExtras"};
    static constexpr EventTables::Figure<std::int64_t> REFILL_INTERVAL{"energy", "refillEveryMs"};
    /// What a video gives where the remote configuration sets no amounts.
    static constexpr EventTables::Figure<int> DEFAULT_ENERGY_FOR_VIDEO{"energy", "forVideo"};

    void init() override;

    const IBehaviorSubjectReadonly<int>& energyAmount() const { return energyAmount_; }
    const IBehaviorSubjectReadonly<int>& maxEnergy() const { return maxEnergy_; }
    const IBehaviorSubjectReadonly<bool>& isEnergyFull() const { return isEnergyFull_; }
    const IBehaviorSubjectReadonly<bool>& isUnlimitedEnergySubject() const { return isUnlimited_; }
    const IBehaviorSubjectReadonly<int>& currentRefillPriceStep() const { return refillStep_; }

    /// Brings the published values up to date, as the queries below do by themselves.
    void calculateEnergyMetrics();

    bool hasEnoughEnergy(int energyToUse);
    /// False, and nothing spent, when there is too little.
    bool useEnergy(int energyToUse, const CurrentEvent& currentEvent = {});
    /// It may go beyond the maximum.
    void addEnergy(int addedEnergy, RefererCategory category,
                   GameEconomyAnalyticsType analyticsType, const CurrentEvent& currentEvent = {},
                   const std::optional<std::string>& productId = {});
    void makeEnergyFull(RefererCategory category, const CurrentEvent& currentEvent = {});
    /// A developer's energy, which only a developer's backend takes.
    void cheatAddEnergy(int addedEnergy);
    /// Milliseconds to the next unit; 0 when full.
    std::int64_t getTimeTillNext();

    /// In crystals. It rises with each refill of a device day.
    int getCorrectRefillPrice() const;
    /// A free refill, at price 0, does not raise the price.
    void refillEnergy(int crystalsPrice, const CurrentEvent& currentEvent = {});

    // Videos come in series: a series runs without waiting, and then the wait starts.
    bool canWatchVideoForEnergy() const;
    int getCorrectVideoRefillStep() const;
    int getEnergyForVideo() const;
    BackendTime getTimeToNextEnergyForVideo() const;
    void planNextEnergyForVideo();
    void resetEnergyForVideo();

    bool isUnlimitedEnergy() const;
    BackendTime getUnlimitedEnergyEndTime() const;
    void addUnlimitedEnergy(std::int64_t duration);

    void buyExtraEnergy(const ExtraEnergy& extraMaxEnergy);
    /// Sets one named part of the maximum. It is not saved: its owner sets it at each log-in.
    void setExtraEnergy(const std::string& id, int amount);

private:
    void onLocalPlayerUpdate();
    Task<void> applyBoughtEnergy();
    int getEnergyRespawned(const PlayerEnergyInfo& info) const;
    PlayerEnergyInfo freshEnergyValues() const;
    void addEnergyTo(PlayerEnergyInfo& info, int amount) const;
    void recalculateMaxEnergy();
    void scheduleEnergyNotifications() const;

    BehaviorSubject<int> energyAmount_;
    BehaviorSubject<int> maxEnergy_;
    BehaviorSubject<bool> isEnergyFull_;
    BehaviorSubject<bool> isUnlimited_;
    BehaviorSubject<int> refillStep_;
    std::vector<int> videoRefillEnergyAmounts_;
    OrderedMap<std::string, int> extraEnergy_;
};
