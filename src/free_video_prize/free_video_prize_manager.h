#pragma once

#include "app/scenes/in_game_event_info.h"
#include "economy/rewards/table_figure.h"
#include "economy/rewards/transaction_benefit.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "free_video_prize/player_free_video_prize.h"

#include <optional>

/// The free video prize: from level 4 and the third launch, the map offers one prize for a video,
/// for ten minutes, and the next offer six hours after the last one ended or was watched. The prize
/// is drawn when the offer starts and lives in memory: after a restart a new one is drawn.
class FreeVideoPrizeManager : public Manager<FreeVideoPrizeManager> {
public:
    static constexpr int REQUIRED_PLAYER_LEVEL = 4;
    static constexpr int REQUIRED_SESSIONS_COUNT = 3;
    static constexpr int64_t OFFER_DURATION_MS = 600'000;
    /// Of content/events/free_video_prize.json, which the server's count of prizes reads too.
    static constexpr EventTables::Figure<int64_t> DURATION_BETWEEN_OFFERS_MS{"free_video_prize",
                                                                             "betweenOffersMs"};

    void init() override {}

    Subject<> signalOnNewOfferStart;
    Subject<> signalOnVideoWatched;

    InGameEventInfo eventInfo() const { return {"FreeVideoPrize", "FreeVideoPrize"}; }
    static bool isFeatureEnabled();
    static const PlayerFreeVideoPrize& freeVideoPrize();
    static BackendTime getEventFinishTime();
    static bool isFreeVideoPrizeActive();

    /// Whether an offer started.
    bool tryStartNewFreeVideoPrizeOffer();
    void startNewFreeVideoPrizeOffer();
    /// The same one for the whole offer.
    const TransactionBenefit& getFreeVideoPrizeReward();
    /// After a watched video.
    void giveFreeVideoPrizeReward();
    static void saveFreeVideoPrize(const PlayerFreeVideoPrize& playerFreeVideoPrize);

private:
    void giveReward();

    std::optional<TransactionBenefit> cachedReward_;
};
