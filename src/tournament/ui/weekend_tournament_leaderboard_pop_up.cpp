/*
 * Shows the tournament's leaderboard and leads the player from the final standings to the reward.
 * createPopUp() has init() read the players and the gift from the manager before the opener's
 * callback runs, and onFirstFrame() turns them into rows, a timer and a LeaderboardState. That
 * state picks the layout and decides in tryToClose() whether closing is allowed or becomes a step
 * of the claim. The pop-up does not pay by itself: on a claim it raises signalOnGetRewardsClick,
 * hides, and then raises signalOnClose.
 */
#include "tournament/ui/weekend_tournament_leaderboard_pop_up.h"

#include "app/icons/global_icon_storage.h"
#include "app/scenes/loading_overlay.h"
#include "app/scenes/map_scene.h"
#include "avatar/player_avatar_manager.h"
#include "backend/player/player_short.h"
#include "core/text/translation.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "platform/base/log.h"
#include "platform/ui/table.h"
#include "social/friends/ui/friend_visit_scene.h"
#include "tournament/ui/tournament_leaderboard_rows.h"
#include "tournament/weekend_tournament_rewards.h"

#include <fmt/core.h>

REGISTER_COMPONENT(WeekendTournamentLeaderboardPopUp);

namespace {

constexpr const char* ROW_TEMPLATE = "tournamentPlayerRow";

WeekendTournamentManager& manager() {
    return WeekendTournamentManager::Instance();
}

/// An opponent's room, while the avatar is open; the visit returns to the map that it started from.
void visitPlayer(const Ref<IPlayerShort>& player) {
    if (!PlayerAvatarManager::isFeatureActive()) {
        return;
    }
    // Without an active map there is no referrer to ask, and the visit falls back to
    // MainEpisodeScene.
    const MapScene* map = MapScene::active();
    FriendVisitScene::openVisitFriend(
        {.friendPlayer = player,
         .openFriendsPopUp = false,
         .visitSceneReferrer =
             map ? map->friendVisitReferrer() : FriendVisitSceneReferrer::MainEpisodeScene});
}

} // namespace

void WeekendTournamentLeaderboardPopUp::createPopUp(
    GameScene& parent, Callback<void(WeekendTournamentLeaderboardPopUp&)> callback,
    CallbackVoid onDropped) {
    openPopUp<WeekendTournamentLeaderboardPopUp>(
        parent, SCENE_NAME,
        [callback](WeekendTournamentLeaderboardPopUp& popUp) {
            popUp.init();
            callback(popUp);
        },
        std::move(onDropped));
}

void WeekendTournamentLeaderboardPopUp::init() {
    tournamentPlayers_ = manager().getTournamentPlayers();
    // The player's own entry is copied out of the list; with no such entry mainPlayer_ stays
    // empty, which onFirstFrame() treats like a list that was not loaded.
    if (const TournamentPlayer* me =
            TournamentPlayerExtensions::getMainPlayer(tournamentPlayers_)) {
        mainPlayer_ = *me;
    }
    // Taken while the tournament is still unfinished, since the claim later makes the route finish
    // it.
    playerGift_ = manager().getCurrentPlayerGift();
}

void WeekendTournamentLeaderboardPopUp::onFirstFrame() {
    // A second run would connect the buttons again and add every row twice.
    if (isStarted_) {
        return;
    }
    isStarted_ = true;
    setTitle(Translation::_("Weekend Tournament"));
    itemList_->destroyChildren();
    claimButton_->signalOnClick().AddListener(this, [this] { displayRewards(); });
    getRewardsButton_->signalOnClick().AddListener(this, [this] { onGetRewardClick(); });
    howToPlayButton_->signalOnClick().AddListener(this, [this] { onHowToPlayClick(); });
    refreshButton_->signalOnClick().AddListener(this, [this] { reloadMatches(); });
    // The buttons are connected before this return because the notice without players still needs
    // its refresh button.
    if (!tournamentPlayers_ || !mainPlayer_) {
        setState(LeaderboardState::MatchesNotLoaded);
        return;
    }
    if (manager().isTournamentExpired()) {
        setState(LeaderboardState::Finished);
        timer_->stopTimer();
        timer_->timerLabel().setText(Translation::_("Finished"));
        rankLabel_->setText(fmt::format("#{0}", mainPlayer_->place));
        // No gift means no chest, and the claim button then reads "Finish" because it closes the
        // tournament without a prize step. A player in place 3 with a gift sees "#3" and, if that
        // place has a chest picture, the same picture here and in the claim layout.
        chestSprite_->setActive(playerGift_.has_value());
        if (playerGift_) {
            if (const auto chest =
                    WeekendTournamentRewards::getChestSpriteByPlace(mainPlayer_->place)) {
                const Ref<Sprite> picture =
                    GlobalIconStorage::Instance().weekendTournamentIcons.getIcon(*chest);
                chestSprite_->setSprite(picture);
                claimChest_->setSprite(picture);
            }
        } else {
            claimButton_->setButtonText(Translation::_("Finish"));
        }
    } else {
        setState(LeaderboardState::InProgress);
        timer_->startTimer(manager().tournamentEndTime());
        timer_->signalOnTimeUp.AddListener(this, [this] { hideInitiated(); });
    }
    for (const TournamentPlayer& entry : *tournamentPlayers_) {
        showOnePlayer(&entry);
    }
    // Positions are settled in this order: the rows are laid out, the scroll goes back to its
    // start, and only then does the sticky widget receive the player's row.
    if (auto* table = dynamic_cast<Arrangement*>(itemList_.get())) {
        table->reposition();
    }
    scroll_->resetPosition();
    // showOnePlayer() stored this row weakly while the list was filled; if it was never made, the
    // sticky widget is left alone.
    if (const Ref<SceneObject> row = mainPlayerRow_.lock()) {
        stickyWidget_->init(*row, *scroll_, *itemList_);
    }
}

void WeekendTournamentLeaderboardPopUp::setState(LeaderboardState state) {
    // Enough for the notice and its button.
    constexpr float NOTICE_FRAME_HEIGHT = 1000;
    currentState_ = state;
    layout_->setState(state);
    if (PopUpHolder* holder = popUpHolder()) {
        Widget& frame = holder->widget();
        // Zero means not measured yet. The first call stores the height before changing it, so a
        // frame of 1400 shrinks to 1000 for the notice and would get 1400 back in another state.
        // Measuring on each call would take 1000 for the layout's own height.
        if (layoutFrameHeight_ == 0) {
            layoutFrameHeight_ = frame.height();
        }
        frame.setHeight(state == LeaderboardState::MatchesNotLoaded ? NOTICE_FRAME_HEIGHT
                                                                    : layoutFrameHeight_);
    }
}

void WeekendTournamentLeaderboardPopUp::showOnePlayer(const TournamentPlayer* entry) {
    if (!entry) {
        Log::exception(std::runtime_error("TournamentPlayer is null"));
        return;
    }
    // A missing template or component is logged and ends the work on this row alone; the loop in
    // onFirstFrame() goes on with the next entry.
    Log::guard([&] {
        const Ref<SceneObject> object = instantiate<SceneObject>(ROW_TEMPLATE, *itemList_);
        if (!object) {
            Log::exception(std::runtime_error("The row template of the leaderboard is missing"));
            return;
        }
        if (entry->isMainPlayer()) {
            mainPlayerRow_ = object;
        }
        TournamentPlayerRow* row = object->component<TournamentPlayerRow>();
        if (!row) {
            Log::exception(std::runtime_error("TournamentPlayerRow is missing"));
            return;
        }
        row->createRow(*entry);
        // The click callback captures the player itself, not the entry pointer, so it does not
        // depend on the list.
        const Ref<IPlayerShort> player = entry->player;
        // The player's own row gets an empty callback, as there is no visit to oneself.
        row->init(
            *infoWidgetPlace_, *scroll_,
            entry->isMainPlayer() ? CallbackVoid() : [player] { visitPlayer(player); });
    });
}

// With a gift this only moves on to the prize view, and the payment waits for onGetRewardClick().
// Without one it finishes the tournament and closes straight away.
void WeekendTournamentLeaderboardPopUp::displayRewards() {
    if (playerGift_) {
        setState(LeaderboardState::RewardsClaim);
        prizeHolder_->init(*playerGift_);
        return;
    }
    signalOnGetRewardsClick.Invoke();
    hide();
    signalOnClose.Invoke();
}

Task<void> WeekendTournamentLeaderboardPopUp::onGetRewardClick() {
    // Both the button and tryToClose() lead here, and the state stays RewardsClaim during the
    // animation, so without this flag another tap would signal the claim twice.
    if (isRewardClaimed_) {
        co_return;
    }
    isRewardClaimed_ = true;
    // Raised before the animation, so the claim does not depend on the flight of the prizes
    // reaching its end.
    signalOnGetRewardsClick.Invoke();
    getRewardsButton_->sceneObject().setActive(false);
    co_await prizeHolder_->launchFlyAnimations();
    hide();
    signalOnClose.Invoke();
}

bool WeekendTournamentLeaderboardPopUp::tryToClose() {
    // Closing cannot skip the claim. With a gift, the first attempt in Finished opens the prize
    // view and returns false, and the second, now in RewardsClaim, collects the prize and hides
    // the pop-up once the animation is done.
    switch (currentState_) {
    case LeaderboardState::RewardsClaim:
        onGetRewardClick();
        return false;
    case LeaderboardState::Finished:
        displayRewards();
        return false;
    default:
        return true;
    }
}

void WeekendTournamentLeaderboardPopUp::onHowToPlayClick() {
    // signalOnClose is not raised here, because the route goes on to the rules and then back to
    // the leaderboard, and its caller must keep waiting.
    signalOnHowToPlayClick.Invoke();
    hide();
}

Task<void> WeekendTournamentLeaderboardPopUp::reloadMatches() {
    // The scene is kept in a local because the pop-up is dismissed before the wait; from then on
    // the coroutine uses no member of the pop-up.
    const Ref<GameScene> scene = GameScene::activeScene();
    if (scene) {
        scene->loading().show();
    }
    hideInitiated();
    co_await manager().reloadMatchMaking();
    // The scene may have been replaced during the request, and its loading overlay with it.
    if (scene && scene.isAlive()) {
        scene->loading().hide();
    }
}
