#pragma once

#include "core/callbacks/callbacks.h"
#include "framework/patterns/manager.h"
#include "framework/time/backend_time.h"
#include "popups/store/payer_offers.h"

class GameScene;
class Sprite;
struct ConfirmationResultParams;

/// One real-money offer each device day, which can be bought once. The days step through the offers
/// of the group that the player's payments had reached when the day began.
class DailyDealsManager : public Manager<DailyDealsManager> {
public:
    /// The step after every purchase that notices when it was the deal.
    static void dailyDealConfirmation(GameScene& scene, const ConfirmationResultParams& params,
                                      CallbackVoid callback);

    void init() override;

    /// False once a new deal is due, until `tryToChangeDay` has started it.
    bool isSameDay() const;
    bool tryToChangeDay();
    BackendTime calculateTimeTillNextDay();

    std::optional<DailyOffer> getCurrentOffer() const;
    Ref<Sprite> getTodaySprite() const;
    bool curDealBought() const;
    void buyOffer();

    // For the developer panel.
    const std::vector<PayerGroup>& getAllPayerGroupsGameTest() const {
        return offers_.getAllPayersGroup();
    }
    void changeSavedDailyOfferGameTest(DailyOffer offer) { savedDailyOffer_ = std::move(offer); }
    void changeDayGameTest();

private:
    PayerOffers offers_;
    /// Shown in place of the day's own, until the day or the player changes.
    std::optional<DailyOffer> savedDailyOffer_;
    BackendTime timeToNextDay_;
};
