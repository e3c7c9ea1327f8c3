#pragma once

/// Openers of pop-ups that the sweep of every pop-up brings up as the game does, each through what
/// opens it for a player, so that it comes up filled in. Each is false where that would not open it
/// in the game's present state. A pop-up that nothing in the game opens comes up through its own
/// opener.
namespace PopUpOpeners {

/// As the loading asks a player for consent to the terms, with what she has consented to so far.
bool startTermsOfService();
/// As the energy's end shows one of our other games, once a log-in.
bool startCrossPromotion();
/// As a season's start brings its entry pop-up.
bool startSeasonEntry();
/// As the launch gives the season's daily prize.
bool startSeasonDailyPrize();
/// As Christmas's shop shows the prize of its first stage.
bool startChristmasStageReward();
/// As the launch thanks a player who joined through a friend's invitation, or whose friend joined.
bool startInvitationReward();
/// As the map announces the side story's newest episode.
bool startNewEventEpisode();
/// The buy-booster route, which nothing in the game starts.
bool startBuyBooster();
/// The one-task pop-up, which nothing in the game opens, over the story's first task at hand.
bool startOneTask();
/// As an event episode whose time has run out offers more time, and then ends.
bool startEpisodeTimeUp();
/// As the launch gives the items that a finished discovery owes, or offers those that a player
/// lost.
bool startMissingItems();
/// As the launch tells a player what a damaged save lost.
bool startProgressLoss();
/// As a social log-in whose account keeps another record asks which to keep.
bool startProfilesMerge();
/// The event episode's own reward pop-up, which nothing in the game opens.
bool startEpisodeAdditionalReward();
/// The free unlimited energy's message, which nothing in the game opens.
bool startFreeUnlimitedEnergy();

} // namespace PopUpOpeners
