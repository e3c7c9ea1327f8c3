/*
 * Keeps the progress thresholds of many features as plain compile-time numbers. No comparison is
 * made here, so whether a bound is itself included depends on the code that uses it. Equal values
 * are not tied together: 16 occurs several times, and changing one of them leaves the others as
 * they are.
 */
#pragma once

struct EpisodeTaskId;

/// The levels and tasks at which things begin, shared by many features.
namespace GameStory {

constexpr int EXTRA_PUSHES_TILL_LEVEL = 20;
constexpr int ShowArrowOverNextLevelIcon = 3;
constexpr int Rate_PopUp_MinLevel = 3;
constexpr int Invite_Friends_PopUp_MinLevel = 5;
constexpr int LikeMe_MinNextLevel = 16;
constexpr int LikeMe_MinNextLevel_Second = 50;
constexpr int Tutorial_StarterPack = 15;
constexpr int Tutorial_DailyBonus = 4;
constexpr int MaxLevelForFreeEnergyTutorial = 4;
constexpr int Tutorial_StartingBooster_Bomb = 16;
constexpr int AskPushPermissions = 3;
constexpr int SHOW_CLOUD_SAVE_AFTER_TASK = 30;
constexpr int WeekendSale_Sticker_MinNextLevel = 12;
constexpr int FREE_ULIVES_MIN_LEVEL = 16;
// The lower end of a pair with the constant below, 3 and 50; keep it the smaller of the two.
constexpr int NEW_STARTER_PACK_LEVEL = 3;
constexpr int NEW_STARTER_PACK_LEVEL_MAX_LEVEL = 50;
constexpr int ALLOW_SALE_NEXT_LEVEL = 8;
constexpr int MAX_LEVEL_FOR_PLUS5MOVES_TUTORIAL = 20;
constexpr int PIGGY_EVENT_MIN_XP_LEVEL = 3;
constexpr int GROW_UP_EVENT_MIN_NEXT_LEVEL = 35;
constexpr int SHOW_CROSS_PROMO_MIN_LEVEL = 21;
constexpr int BONUS_COLLECTION_EVENT_MIN_LEVEL = 20;
constexpr int BIRDTREE_EVENT_MIN_NEXT_LEVEL = 42;
constexpr int TREASURE_CHEST_EVENT_MIN_NEXT_LEVEL = 35;
constexpr int INTERSTITIAL_MIN_LEVEL = 30;
constexpr int MIN_LEVEL_FOR_FB_LOGIN = 3;
constexpr int MultipleRewarded_AvailableAfterLevel = 10;
constexpr int MultipleRewarded_ShowIntroOnLevel = 16;
constexpr int FreeRandomBooster_Min_Next_Level = 5;
constexpr int MIN_LEVEL_FOR_NON_CONSUMABLES = 15;
constexpr int MAGIC_BALLS_EVENT_START_AFTER = 21;
constexpr int MAGIC_BALLS_PLAYER_HAS_AT_LEAST_X_LEVELS = 50;
constexpr int END_MAGIC_BALLS_TOP_PLACES = 3;
constexpr int FIRST_BATTLE_PASS_MIN_LEVEL = 4;
// Below zero, unlike the other numbers here, so it cannot equal an id counted up from 0.
constexpr int TaskId_MetaGameTutorial = -100;

// A function, since EpisodeTaskId is only declared above and a constant would need its full
// definition. Callers must include that definition themselves.
EpisodeTaskId TaskId_FriendsTutorial();

} // namespace GameStory
