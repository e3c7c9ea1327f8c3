#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/candy_label.h"
#include "economy/rewards/transaction_benefit.h"
#include "platform/base/weak.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_widget.h"
#include "tournament/weekend_tournament_manager.h"

class PrizeViewersHolder;
class StickyWidget;
class TournamentPlayerRow;

NAMED_ENUM(LeaderboardState, InProgress, Finished, RewardsClaim, MatchesNotLoaded);

/// The tournament's 25 entries in rank order with the player's row kept in sight and the time
/// left; once the tournament is over, the final place, its chest and the claim. Only the
/// tournament's route opens it.
class WeekendTournamentLeaderboardPopUp final : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "WeekendTournamentLeaderboardPopUp";

    static void createPopUp(GameScene& parent,
                            Callback<void(WeekendTournamentLeaderboardPopUp&)> callback,
                            CallbackVoid onDropped);

    void init();

    LeaderboardState currentState() const { return currentState_; }
    const std::optional<TransactionBenefit>& playerGift() const { return playerGift_; }

    /// The reward is due and the tournament is to be finished.
    SignalVoid signalOnGetRewardsClick;
    SignalVoid signalOnHowToPlayClick;

private:
    bool doNotStartOnInvalidTime() const override { return true; }
    void onFirstFrame() override;
    bool tryToClose() override;
    void setState(LeaderboardState state);
    void showOnePlayer(const TournamentPlayer* entry);
    void displayRewards();
    Task<void> onGetRewardClick();
    void onHowToPlayClick();
    Task<void> reloadMatches();

    Child<StateLayout> layout_{this};
    Child<Widget> itemList_{this, "itemList"};
    Child<ScrollView> scroll_{this, "scroll"};
    Child<BackwardTimer> timer_{this, "timer"};
    Child<CandyButton> getRewardsButton_{this, "getRewardsButton"};
    Child<PrizeViewersHolder> prizeHolder_{this, "prizeHolder"};
    Child<CandyButton> howToPlayButton_{this, "howToPlayButton"};
    Child<CandyButton> claimButton_{this, "claimButton"};
    Child<CandyLabel> rankLabel_{this, "rankLabel"};
    Child<SpriteWidget> chestSprite_{this, "chestSprite"};
    Child<SpriteWidget> claimChest_{this, "claimChest"};
    Child<CandyButton> refreshButton_{this, "refreshButton"};
    Child<Widget> infoWidgetPlace_{this, "infoWidgetPlace"};
    Child<StickyWidget> stickyWidget_{this, "stickyWidget"};

    std::optional<std::vector<TournamentPlayer>> tournamentPlayers_;
    std::optional<TournamentPlayer> mainPlayer_;
    std::optional<TransactionBenefit> playerGift_;
    LeaderboardState currentState_ = LeaderboardState::InProgress;
    /// The frame's height in the layout, which the notice without players shortens.
    float layoutFrameHeight_ = 0;
    Weak<SceneObject> mainPlayerRow_;
    bool isRewardClaimed_ = false;
    bool isStarted_ = false;
};
