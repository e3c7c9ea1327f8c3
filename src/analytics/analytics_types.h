#pragma once

#include "platform/base/named_enum.h"

// These reach the analytics services by name, so no enumerator may be renamed or respelt.

NAMED_ENUM(BubbleAction, Appear, BuyOutClick, BuyOutFailed, BuyOutFinished);
NAMED_ENUM(InviteReferrer, Right_Panel_Messages, Lives_Popup, Invite_Friends_Popup, FriendsPopUp);
NAMED_ENUM(InviteType, Invite_Promt_Opened, Invite_Clicked);
NAMED_ENUM(OfferState, Conversion, ShowOffer);
NAMED_ENUM(OfferReferrer, SalePopUp);
NAMED_ENUM(RateType, Rate_Promt_Opened, Rate_Clicked, Native_Rate_Opened);
NAMED_ENUM(GameEconomyType, Earned, Consumed, Purchased);
/// Whether a change of a currency is a transaction of its own, or part of a larger one.
NAMED_ENUM(GameEconomyAnalyticsType, Standalone, PartOfEvent);
NAMED_ENUM(PurchaseType, Money, Crystals, Free, RewardedVideo, Coins, SteppedRewardedVideo);
NAMED_ENUM(SocialAnalyticsEvents, VisitFriendFarm, SendFriendRequest, AcceptFriendRequest);
NAMED_ENUM(UserCustomValueKey, Coins = 1, Crystals);
NAMED_ENUM(FeatureType, NewEpisode);
NAMED_ENUM(GameShopType, Energy, GameStore, Sale);
NAMED_ENUM(TutorialType, FirstSession, FullTutorial, HintTutorial);

NAMED_ENUM(MissionType, ExperienceLevel, MergeTask, FaceliftTask, MergeEventTask,
           MergeTournamentTask, DailyMergeMultiTask, DailyMergeTask, DailyMergeTimerTask,
           DailyVideoTask, CrossPromoTask, MergeTrainTask, Event1Task, AvatarTask, Event2Task,
           ChristmasEventMixer);

/// The places where an ad is shown.
NAMED_ENUM(VideoAdReferrer, Energy, Crystals, DailyBonus = 5, MapDecor = 7, AvatarDecor,
           StoreFreeLoot = 15, ProgressiveRvTask, MapSceneOpen, MergeSceneOpen, HighLevelMerge,
           CompletedTask, EditedDecor, FreeVideoPrize, GiftRushEvent, EnergyLottery,
           RefreshTournamentTask, TournamentTaskRequiredItem, SpeedUpTrainArrival, RefreshTrainTask,
           TrainRequiredItem, TrainPremiumPrize, BoardTaskSkip);
