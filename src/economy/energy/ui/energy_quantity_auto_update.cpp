/*
 * Shows the energy counter and keeps it in step with EnergyManager. Changes arrive by subscription
 * to the manager's subjects, while a tick each second asks for the time to the next unit. That
 * question also makes the manager recount, so the counter itself drives the regrowth it displays.
 */
#include "economy/energy/ui/energy_quantity_auto_update.h"

#include "core/text/time_format.h"
#include "economy/energy/energy_manager.h"
#include "economy/energy/ui/energy_offers.h"
#include "framework/patterns/provided.h"
#include "framework/subjects/subject_helpers.h"

#include <fmt/core.h>

REGISTER_COMPONENT(EnergyQuantityAutoUpdate);

void EnergyQuantityAutoUpdate::refresh() {
    AutoUpdatePrizeDestination::refresh();
    updateEnergyState();
}

void EnergyQuantityAutoUpdate::onFirstFrame() {
    AutoUpdatePrizeDestination::onFirstFrame();
    const EnergyManager& energy = EnergyManager::Instance();
    energy.energyAmount().subscribe(this, [this](int amount) { updateCount(amount); });
    // The text holds the maximum as well, so a new one redraws the count even when the amount is
    // the same.
    energy.maxEnergy().subscribe(this, [this] { updateDisplay(getCurrentCount()); });
    energy.isEnergyFull().subscribe(this, [this] { updateEnergyState(); });
    energy.isUnlimitedEnergySubject().subscribe(this, [this] { updateEnergyState(); });
    SubjectGenerators::eachSecond().subscribe(this, [this] { updateTimer(); });
    Provided<IEnergyOffers>::get().lotteryAvailable().subscribe(
        this, [this](bool open) { lotteryBadge_->setActive(open); });
}

int EnergyQuantityAutoUpdate::getCurrentCount() const {
    return EnergyManager::Instance().energyAmount().value();
}

// An amount above the maximum is set off by colour: 120 of 100 colours the 120 only, while 100 of
// 100 stays plain.
void EnergyQuantityAutoUpdate::updateDisplay(int count) {
    const int maximum = EnergyManager::Instance().maxEnergy().value();
    countLabel_->setText(count > maximum ? fmt::format("[c][4B7300]{0}[-][/c]/{1}", count, maximum)
                                         : fmt::format("{0}/{1}", count, maximum));
}

void EnergyQuantityAutoUpdate::updateTimer() {
    // Until the time is valid the label keeps the text it has.
    if (BackendTime::isTimeValid()) {
        // Asking also publishes the energy that has come back, and the end of unlimited energy.
        timerLabel_->setText(
            TimeFormatMS::millisecondsToTime(EnergyManager::Instance().getTimeTillNext()));
    }
}

void EnergyQuantityAutoUpdate::updateEnergyState() {
    const EnergyManager& energy = EnergyManager::Instance();
    const bool isUnlimited = energy.isUnlimitedEnergySubject().value();
    energyStateLayout_->setState(isUnlimited ? "Unlimited" : "Limited");
    // There is no next unit to wait for when the energy is full or unlimited.
    timerLayout_->setState(isUnlimited || energy.isEnergyFull().value() ? "WithoutTimer"
                                                                        : "WithTimer");
    if (isUnlimited) {
        unlimitedEnergyTimer_->startTimer(energy.getUnlimitedEnergyEndTime());
    }
    // Fills the label at once rather than at the next tick.
    updateTimer();
}
