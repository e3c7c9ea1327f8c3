// Gift Rush: whether it runs, its step, its payer check and the hours left. Crystals Payback:
// whether it runs, the crystals spent and what they pay back; `spend N crystals` spends them as
// a purchase in crystals would. The Energy Lottery: whether a scratch is open, the tickets
// scratched and the energy they gave, and the day's counts. The free video prize: whether an offer
// runs.

#include "backend/player/api.h"
#include "economy/wallet/wallet_managers.h"
#include "energy_lottery/energy_lottery_manager.h"
#include "free_video_prize/free_video_prize_manager.h"
#include "gift_rush/gift_rush_event_manager.h"
#include "payback/crystals_pay_back_event_manager.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"

namespace {

constexpr int64_t HOUR = 3'600'000;

JSONObject giftRush() {
    if (!GiftRushEventManager::hasInstance()) {
        return {};
    }
    const GiftRushEventManager& rush = GiftRushEventManager::Instance();
    const PlayerGiftRushEvent& record = rush.giftRushEvent();
    const int64_t left = rush.getEventEndTime().timeSince(BackendTime::Now());
    return {{"active", rush.isEventActive()},
            {"step", record.currentStep},
            {"check", record.savedTotalCheck},
            {"hoursLeft", rush.isEventActive() ? static_cast<int>(left / HOUR) : 0}};
}

JSONObject payback() {
    if (!CrystalsPayBackEventManager::hasInstance()) {
        return {};
    }
    const CrystalsPayBackEventManager& payback = CrystalsPayBackEventManager::Instance();
    return {{"active", payback.isEventActive()},
            {"started", payback.eventData().paybackEventStartTime.isTimeSet()},
            {"spent", CrystalsPayBackEventManager::spentCrystals()},
            {"spendings", payback.eventData().crystalsPurchaseCount},
            {"payBack", CrystalsPayBackEventManager::payBack()}};
}

JSONObject lottery() {
    if (!EnergyLotteryManager::hasInstance()) {
        return {};
    }
    const EnergyLotteryManager& manager = EnergyLotteryManager::Instance();
    const EnergyLotteryStatus& status = EnergyLotteryManager::lotteryStatus();
    int won = 0;
    for (const EnergyScratchTicket& ticket : status.tickets) {
        won += ticket.scratched ? ticket.prize : 0;
    }
    const CivilTime day =
        status.startTime.isTimeSet() ? status.startTime.toDeviceDate() : CivilTime{};
    return {{"available", manager.lotteryAvailable().value()},
            {"tickets", static_cast<int>(status.tickets.size())},
            {"scratched", status.scratchedCount()},
            {"won", won},
            {"session", status.session},
            {"watchedRv", status.watchedRv},
            {"refresh", status.refresh},
            {"day", day.day},
            {"price", manager.getCrystalsPrice()},
            {"collected", status.collectedTime.isTimeSet()}};
}

JSONObject freeVideoPrize() {
    if (!Api::Instance().currentPlayer()) {
        return {};
    }
    const BackendTime end = FreeVideoPrizeManager::getEventFinishTime();
    return {{"active", FreeVideoPrizeManager::isFreeVideoPrizeActive()},
            {"minutesLeft", static_cast<int>(end.timeSince(BackendTime::Now()) / 60'000)}};
}

void spendCrystals(Driver& driver, const Phrase& phrase) {
    CrystalsManager::Instance().subtractCrystals("driver_spending", phrase.number(0),
                                                 RefererCategory::Unknown);
    driver.runFrames();
}

const Command SPEND_CRYSTALS{"spend N crystals", spendCrystals};
const StateKey GIFT_RUSH{"giftRush", giftRush};
const StateKey PAYBACK{"payback", payback};
const StateKey LOTTERY{"lottery", lottery};
const StateKey FREE_VIDEO_PRIZE{"freeVideoPrize", freeVideoPrize};

} // namespace
