#pragma once

#include "analytics/analytics_game_state.h"

/// The game as its managers hold it now, read for the analytics. Only the game's start-up knows it.
class ManagersGameState final : public IAnalyticsGameState {
public:
    const IBehaviorSubjectReadonly<int>& level() const override;
    const IBehaviorSubjectReadonly<int>& experience() const override;
    const IBehaviorSubjectReadonly<int>& coins() const override;
    const IBehaviorSubjectReadonly<int>& crystals() const override;
    const IBehaviorSubjectReadonly<bool>& hasSandboxTransactions() const override;
    std::optional<AnalyticsGameSnapshot> snapshot() const override;
};
