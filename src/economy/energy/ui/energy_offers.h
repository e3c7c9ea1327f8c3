#pragma once

#include "platform/base/task.h"

template <class T>
class IBehaviorSubjectReadonly;

/// What the energy's pop-up offers beside its own refills, from the timed features: a sale and our
/// other games to a player who leaves without energy, and the lottery. The sales, the cross
/// promotion and the lottery answer it, wired by the roof.
class IEnergyOffers {
public:
    virtual ~IEnergyOffers() = default;

    /// To a player who leaves without energy: the recharge of the board, or else the energy sale
    /// and, to one who has nothing left to do in the story for now, another game of ours.
    virtual Task<void> offerSale() const = 0;
    /// The lottery, which takes the energy pop-up's place; the answer is the lottery route's.
    virtual Task<bool> openLottery() const = 0;
    /// Whether the lottery can be played now.
    virtual const IBehaviorSubjectReadonly<bool>& lotteryAvailable() const = 0;
};
