#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "framework/subjects/subject.h"

/// Tasks of one kind, counted on the main line and on the event's.
struct AnalyticsTaskCounts {
    int merge = 0;
    int facelift = 0;
    int zovorozevMerge = 0;
    int zovorozevFacelift = 0;
};

/// What every event of the publisher's kit carries of the game.
struct AnalyticsGameSnapshot {
    int energy = 0;
    int maxEnergy = 0;
    std::string episode;
    std::string zovorozevEpisode;
    int zovorozevCurrency = 0;
    int inventorySlots = 0;
    std::size_t zonesUnlocked = 0;
    AnalyticsTaskCounts tasksCompleted;
    AnalyticsTaskCounts tasksUnlocked;
};

/// What the analytics read of the game, whose managers all report to them: the balances that they
/// follow and the state that the publisher's events carry. The game provides it.
class IAnalyticsGameState {
public:
    virtual ~IAnalyticsGameState() = default;

    virtual const IBehaviorSubjectReadonly<int>& level() const = 0;
    virtual const IBehaviorSubjectReadonly<int>& experience() const = 0;
    virtual const IBehaviorSubjectReadonly<int>& coins() const = 0;
    virtual const IBehaviorSubjectReadonly<int>& crystals() const = 0;
    /// A player with test purchases reports nothing.
    virtual const IBehaviorSubjectReadonly<bool>& hasSandboxTransactions() const = 0;
    /// None while the managers are being loaded again.
    virtual std::optional<AnalyticsGameSnapshot> snapshot() const = 0;
};
